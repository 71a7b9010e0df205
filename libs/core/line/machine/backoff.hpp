#pragma once

// How long a connection slot waits before its next attempt.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace tivak::core::line {

// Uniform draws in [0, 1) that spread the waits; replaceable so tests can fix them.
using Jitter = std::function<double()>;
Jitter random_jitter();

// The back-off caps in seconds: `cap` while the outage is younger than `after`, `later` then.
struct RetryHints {
  std::uint32_t cap = 5;
  std::uint32_t later = 60;
  std::uint32_t after = 30;
  friend bool operator==(const RetryHints&, const RetryHints&) = default;
};

// jitter × min(cap, 500 ms × 2^(attempts - 1)), the exponent capped at 30. `attempts` >= 1.
std::int64_t computed_backoff(std::uint32_t attempts, std::int64_t outage_ms,
                              const RetryHints& hints, double jitter);

// The seconds of a close reason "retry=N" (an optional "+", decimal digits, nothing else).
std::optional<std::uint64_t> retry_seconds(std::string_view reason);

// N seconds spread to between 0.8 and 1.2 times, in ms.
std::int64_t server_retry_delay(std::uint64_t seconds, double jitter);

// A double of ms as a whole number of ms: toward zero, saturating, NaN as 0.
std::int64_t whole_ms(double ms);

// now - then without overflowing.
std::int64_t elapsed_ms(std::int64_t now_ms, std::int64_t then_ms);

// now + delay without overflowing.
std::int64_t deadline_after(std::int64_t now_ms, std::int64_t delay_ms);

}  // namespace tivak::core::line
