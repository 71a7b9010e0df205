#pragma once

#include <chrono>
#include <cstdint>

#include <boost/asio/awaitable.hpp>

namespace tivak::core {

// The telemetry's clock: wall time, time elapsed since the clock was made, and a wait until
// a given elapsed time on the core runtime's timer.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t now_ms() const = 0;
  virtual std::uint64_t elapsed_ms() const = 0;
  virtual boost::asio::awaitable<void> sleep_until(std::uint64_t due_ms) const = 0;
};

class SystemClock final : public Clock {
 public:
  SystemClock() : base_(std::chrono::steady_clock::now()) {}

  std::int64_t now_ms() const override;
  std::uint64_t elapsed_ms() const override;
  boost::asio::awaitable<void> sleep_until(std::uint64_t due_ms) const override;

  // Milliseconds still to wait for `due_ms` when `elapsed` has passed since the base.
  static std::uint64_t remaining_ms(std::uint64_t due_ms, std::chrono::nanoseconds elapsed);

 private:
  std::chrono::steady_clock::time_point base_;
};

}  // namespace tivak::core
