#pragma once

// The HTTP client: cheap to copy, all copies share one HTTP thread and its connections.
//
//   auto answer = co_await client.send(request);   // std::expected<Response, HttpError>
//
// The result arrives on the awaiting coroutine's executor. Cancelling the awaiting operation
// (through its cancellation slot) removes the transfer at once and completes it as cancelled.

#include <cstdint>
#include <expected>
#include <memory>

#include <boost/asio/associated_cancellation_slot.hpp>
#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>

#include "api/http/client_options.hpp"
#include "api/http/driver.hpp"
#include "api/http/error.hpp"
#include "api/http/request.hpp"
#include "api/http/response.hpp"

namespace tivak::api::http {

class Client {
 public:
  // Starts the HTTP thread.
  static std::expected<Client, HttpError> create(ClientOptions options = {});

  boost::asio::awaitable<Result> send(Request request) const;

  // The same for any completion token; the handler is called as handler(Result).
  template <class Token>
  auto async_send(Request request, Token&& token) const {
    return boost::asio::async_initiate<Token, void(Result)>(
        [driver = driver_](auto handler, Request request) {
          start(driver, std::move(request), std::move(handler));
        },
        token, std::move(request));
  }

  // Requests started and not yet completed.
  std::size_t in_flight() const { return driver_->in_flight(); }

 private:
  explicit Client(std::shared_ptr<Driver> driver) : driver_(std::move(driver)) {}

  // Keeps the HTTP thread in the coroutine's frame, whatever becomes of this handle.
  static boost::asio::awaitable<Result> send_on(std::shared_ptr<Driver> driver, Request request);

  template <class Handler>
  static void start(const std::shared_ptr<Driver>& driver, Request request, Handler handler) {
    namespace asio = boost::asio;
    const std::uint64_t id = driver->reserve_id();
    auto slot = asio::get_associated_cancellation_slot(handler);
    if (slot.is_connected()) {
      slot.assign([weak = std::weak_ptr<Driver>(driver), id](asio::cancellation_type) {
        if (auto live = weak.lock()) live->cancel(id);
      });
    }
    auto executor = asio::get_associated_executor(handler);
    auto work = asio::make_work_guard(executor);
    driver->submit(id, std::move(request),
                   [handler = std::move(handler), work = std::move(work)](Result result) mutable {
                     asio::post(work.get_executor(), [handler = std::move(handler),
                                                      result = std::move(result)]() mutable {
                       asio::get_associated_cancellation_slot(handler).clear();
                       std::move(handler)(std::move(result));
                     });
                     // Only now: the context must not run out of work (and be torn down)
                     // while this thread is still inside post().
                     work.reset();
                   });
  }

  std::shared_ptr<Driver> driver_;
};

}  // namespace tivak::api::http
