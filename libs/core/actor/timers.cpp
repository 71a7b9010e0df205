#include "core/actor/timers.hpp"

namespace tivak::core {

bool operator==(const TimerKey& a, const TimerKey& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case TimerKey::Kind::line: return a.line == b.line;
    case TimerKey::Kind::read_mark:
    case TimerKey::Kind::server_toasts:
    case TimerKey::Kind::member_fetch: return a.id == b.id;
    default: return true;
  }
}

std::size_t TimerKeyHash::operator()(const TimerKey& key) const {
  std::size_t h = std::hash<std::uint8_t>{}(static_cast<std::uint8_t>(key.kind));
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  switch (key.kind) {
    case TimerKey::Kind::line:
      mix(static_cast<std::size_t>(key.line.kind));
      mix(key.line.kind == LineTimer::Kind::backoff ? key.line.slot : key.line.connection);
      break;
    case TimerKey::Kind::read_mark:
    case TimerKey::Kind::server_toasts:
    case TimerKey::Kind::member_fetch: mix(std::hash<std::string>{}(key.id)); break;
    default: break;
  }
  return h;
}

std::optional<std::int64_t> Timers::deadline(const TimerKey& key) const {
  const auto it = map_.find(key);
  if (it == map_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::int64_t> Timers::earliest() const {
  std::optional<std::int64_t> best;
  for (const auto& [key, at] : map_) {
    if (!best || at < *best) best = at;
  }
  return best;
}

std::vector<TimerKey> Timers::take_due(std::int64_t now_ms) {
  std::vector<TimerKey> due;
  for (const auto& [key, at] : map_) {
    if (at <= now_ms) due.push_back(key);
  }
  for (const auto& key : due) map_.erase(key);
  return due;
}

void Timers::shift(std::int64_t delta_ms) {
  for (auto& [key, at] : map_) at += delta_ms;
}

std::optional<std::int64_t> ClockWatch::check(std::int64_t wall_ms, std::int64_t monotonic_ms) {
  if (!last_wall_) {
    last_wall_ = wall_ms;
    last_monotonic_ = monotonic_ms;
    return std::nullopt;
  }
  const std::int64_t delta = (wall_ms - *last_wall_) - (monotonic_ms - last_monotonic_);
  last_wall_ = wall_ms;
  last_monotonic_ = monotonic_ms;
  if (delta < -1000) return delta;
  return std::nullopt;
}

}  // namespace tivak::core
