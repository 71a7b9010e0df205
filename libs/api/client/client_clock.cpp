#include "api/client/client_clock.hpp"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace tivak::api::client {
namespace {

namespace asio = boost::asio;

class WallClock final : public ClientClock {
 public:
  std::chrono::system_clock::time_point now() const override {
    return std::chrono::system_clock::now();
  }
  asio::awaitable<void> pause(std::chrono::milliseconds length) override {
    asio::steady_timer timer(co_await asio::this_coro::executor, length);
    co_await timer.async_wait(asio::use_awaitable);
  }
};

}  // namespace

std::shared_ptr<ClientClock> wall_clock() {
  return std::make_shared<WallClock>();
}

}  // namespace tivak::api::client
