#pragma once

// The actor's timers: deadlines in wall-clock milliseconds keyed by what they are for.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tivak::core {

// A timer of the line machine: silence or attempt of one connection, or a back-off slot.
struct LineTimer {
  enum class Kind : std::uint8_t { silence, attempt, backoff };
  Kind kind = Kind::silence;
  std::uint64_t connection = 0;  // silence and attempt
  std::uint8_t slot = 0;         // backoff

  friend bool operator==(const LineTimer& a, const LineTimer& b) {
    if (a.kind != b.kind) return false;
    return a.kind == Kind::backoff ? a.slot == b.slot : a.connection == b.connection;
  }
};

struct TimerKey {
  enum class Kind : std::uint8_t {
    line,
    view_hidden,
    read_mark,      // channel id
    server_toasts,  // server id
    member_fetch,   // server id
    typing_sweep,
    invite_sweep,
    presence_tick,
    wisp_sweep,
    ring_end,
  };
  Kind kind = Kind::view_hidden;
  LineTimer line;   // kind line
  std::string id;   // kinds read_mark, server_toasts, member_fetch

  static TimerKey of(Kind kind) { return {kind, {}, {}}; }
  static TimerKey for_line(LineTimer timer) { return {Kind::line, timer, {}}; }
  static TimerKey about(Kind kind, std::string id) { return {kind, {}, std::move(id)}; }

  friend bool operator==(const TimerKey& a, const TimerKey& b);
};

struct TimerKeyHash {
  std::size_t operator()(const TimerKey& key) const;
};

// Deadlines keyed by timer; a key is present at most once. Earliest and due scans walk the
// whole map once: there are only a handful of timers.
class Timers {
 public:
  void set(TimerKey key, std::int64_t deadline_ms) { map_.insert_or_assign(std::move(key), deadline_ms); }
  void remove(const TimerKey& key) { map_.erase(key); }
  bool contains(const TimerKey& key) const { return map_.contains(key); }
  std::optional<std::int64_t> deadline(const TimerKey& key) const;
  bool empty() const { return map_.empty(); }
  std::size_t size() const { return map_.size(); }

  std::optional<std::int64_t> earliest() const;
  // Removes and returns every key due at or before now, in the map's order.
  std::vector<TimerKey> take_due(std::int64_t now_ms);
  // Moves every deadline by delta (the wall clock went back).
  void shift(std::int64_t delta_ms);

 private:
  std::unordered_map<TimerKey, std::int64_t, TimerKeyHash> map_;
};

// Follows the wall clock against the monotonic clock between turns. When the wall clock went
// back by more than a second, reports the (negative) difference so deadlines can follow it.
class ClockWatch {
 public:
  // The difference to apply, or none when the clocks agree within a second or the wall clock
  // moved forward.
  std::optional<std::int64_t> check(std::int64_t wall_ms, std::int64_t monotonic_ms);

 private:
  std::optional<std::int64_t> last_wall_;
  std::int64_t last_monotonic_ = 0;
};

}  // namespace tivak::core
