#include "api/client/parking.hpp"

#include <boost/asio/async_result.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace tivak::api::client {

namespace asio = boost::asio;

asio::awaitable<void> park(std::mutex& mutex, Parked& parked) {
  boost::system::error_code ignored;
  auto token = asio::redirect_error(asio::use_awaitable, ignored);
  // The wait starts under the mutex, so a wake cannot slip between the check and the wait.
  co_await asio::async_initiate<decltype(token), void(boost::system::error_code)>(
      [&mutex, &parked](auto handler) {
        std::lock_guard lock(mutex);
        parked.timer->async_wait(std::move(handler));
        if (parked.woken) parked.timer->cancel();
      },
      token);
}

}  // namespace tivak::api::client
