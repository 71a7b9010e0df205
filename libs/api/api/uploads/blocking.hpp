#pragma once

// Runs blocking work (a file read) on a thread of its own and resumes the awaiting coroutine
// on its executor with the result. The work runs to its end even when the awaiting side has
// gone; its result is then dropped.

#include <expected>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace tivak::api::upload {

inline constexpr std::string_view kBackgroundTaskFailed = "background task failed";

// `work` returns std::expected<T, std::string>; a thread that cannot start gives
// "background task failed".
template <class T, class Work>
boost::asio::awaitable<std::expected<T, std::string>> run_blocking(Work work) {
  namespace asio = boost::asio;
  using Result = std::expected<T, std::string>;
  static_assert(std::is_same_v<std::invoke_result_t<Work&>, Result>);
  co_return co_await asio::async_initiate<const asio::use_awaitable_t<>, void(Result)>(
      [](auto handler, Work work) {
        using Handler = decltype(handler);
        using Guard = decltype(asio::make_work_guard(asio::get_associated_executor(handler)));
        // Shared with the thread, so that a thread that cannot start still answers.
        struct Delivery {
          Handler handler;
          Guard guard;
          void operator()(Result result) {
            auto executor = guard.get_executor();
            asio::post(executor,
                       [handler = std::move(handler), result = std::move(result)]() mutable {
                         std::move(handler)(std::move(result));
                       });
            guard.reset();
          }
        };
        auto guard = asio::make_work_guard(asio::get_associated_executor(handler));
        auto delivery = std::make_shared<Delivery>(Delivery{std::move(handler), std::move(guard)});
        try {
          std::thread([delivery, work = std::move(work)]() mutable {
            (*delivery)(work());
          }).detach();
        } catch (const std::system_error&) {
          (*delivery)(std::unexpected(std::string(kBackgroundTaskFailed)));
        }
      },
      asio::use_awaitable, std::move(work));
}

}  // namespace tivak::api::upload
