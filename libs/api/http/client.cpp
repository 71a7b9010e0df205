#include "api/http/client.hpp"

#include <boost/asio/use_awaitable.hpp>

namespace tivak::api::http {

std::expected<Client, HttpError> Client::create(ClientOptions options) {
  auto driver = Driver::start(std::move(options));
  if (!driver) return std::unexpected(driver.error());
  return Client(std::move(*driver));
}

boost::asio::awaitable<Result> Client::send(Request request) const {
  return send_on(driver_, std::move(request));
}

boost::asio::awaitable<Result> Client::send_on(std::shared_ptr<Driver> driver, Request request) {
  co_return co_await boost::asio::async_initiate<const boost::asio::use_awaitable_t<>,
                                                 void(Result)>(
      [&driver](auto handler, Request request) {
        start(driver, std::move(request), std::move(handler));
      },
      boost::asio::use_awaitable, std::move(request));
}

}  // namespace tivak::api::http
