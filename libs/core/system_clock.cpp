#include "core/system_clock.hpp"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace tivak::core {

std::int64_t SystemClock::now_ms() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::uint64_t SystemClock::elapsed_ms() const {
  const auto elapsed = std::chrono::steady_clock::now() - base_;
  if (elapsed.count() < 0) return 0;
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::uint64_t SystemClock::remaining_ms(std::uint64_t due_ms, std::chrono::nanoseconds elapsed) {
  if (elapsed.count() < 0) return due_ms;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed);
  const auto rest = elapsed - seconds;
  const std::int64_t remaining = static_cast<std::int64_t>(due_ms) - seconds.count() * 1000 -
                                 rest.count() / 1'000'000;
  return remaining > 0 ? static_cast<std::uint64_t>(remaining) : 0;
}

boost::asio::awaitable<void> SystemClock::sleep_until(std::uint64_t due_ms) const {
  const auto wait = remaining_ms(due_ms, std::chrono::steady_clock::now() - base_);
  if (wait == 0) co_return;
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor);
  timer.expires_after(std::chrono::milliseconds(wait));
  co_await timer.async_wait(boost::asio::use_awaitable);
}

}  // namespace tivak::core
