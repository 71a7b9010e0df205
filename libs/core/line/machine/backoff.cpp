#include "core/line/machine/backoff.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <random>

namespace tivak::core::line {

Jitter random_jitter() {
  auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
  return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

std::int64_t whole_ms(double ms) {
  if (std::isnan(ms)) return 0;
  constexpr double kMax = 9223372036854775807.0;
  if (ms >= kMax) return std::numeric_limits<std::int64_t>::max();
  if (ms <= -kMax) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(ms);
}

std::int64_t deadline_after(std::int64_t now_ms, std::int64_t delay_ms) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(now_ms, delay_ms, &sum)) {
    return delay_ms > 0 ? std::numeric_limits<std::int64_t>::max()
                        : std::numeric_limits<std::int64_t>::min();
  }
  return sum;
}

std::int64_t elapsed_ms(std::int64_t now_ms, std::int64_t then_ms) {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(now_ms, then_ms, &difference)) {
    return now_ms > then_ms ? std::numeric_limits<std::int64_t>::max()
                            : std::numeric_limits<std::int64_t>::min();
  }
  return difference;
}

std::int64_t computed_backoff(std::uint32_t attempts, std::int64_t outage_ms,
                              const RetryHints& hints, double jitter) {
  const bool early = outage_ms < static_cast<std::int64_t>(hints.after) * 1000;
  const double cap_ms = static_cast<double>(early ? hints.cap : hints.later) * 1000.0;
  const int exponent = static_cast<int>(std::min<std::uint32_t>(attempts - 1, 30));
  const double base_ms = std::ldexp(500.0, exponent);
  double bound = std::fmin(cap_ms, base_ms);
  if (std::isnan(bound)) bound = cap_ms;
  return whole_ms(jitter * bound);
}

std::optional<std::uint64_t> retry_seconds(std::string_view reason) {
  constexpr std::string_view kPrefix = "retry=";
  if (!reason.starts_with(kPrefix)) return std::nullopt;
  std::string_view digits = reason.substr(kPrefix.size());
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  std::uint64_t seconds = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return seconds;
}

std::int64_t server_retry_delay(std::uint64_t seconds, double jitter) {
  return whole_ms(static_cast<double>(seconds) * 1000.0 * (0.8 + 0.4 * jitter));
}

}  // namespace tivak::core::line
