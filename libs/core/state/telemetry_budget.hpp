#pragma once

// The one way telemetry rows enter the queue: scrubbed and stamped outside the lock, then, under
// it, counted against a lifetime cap (important rows are exempt), numbered, kept to 1000
// queued rows, and the upload task woken on a deadline or early at 20 rows.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "core/system_clock.hpp"

namespace tivak::core {

enum class TelemetryLevel : std::uint8_t { info, warn, error };
std::string_view level_name(TelemetryLevel level);

// "log.panic" at any level, and the listed important kinds at level info. Every other row,
// any other "log." kind included, counts against the cap.
bool is_exempt_row(TelemetryLevel level, std::string_view kind);

// What the uploader runs once the row was delivered (the crash report's acknowledgement).
using TelemetryAttachment = std::move_only_function<void()>;

// The texts every row of this process carries.
struct TelemetryTexts {
  std::string session_id;
  std::string platform;
  std::string app_version;
};

struct QueuedRow {
  std::string kind;
  TelemetryLevel level = TelemetryLevel::info;
  std::optional<std::string> detail;
  std::optional<base::json::Value> fields;
  std::int64_t at_ms = 0;  // wall clock when pushed
  TelemetryAttachment attachment;
  std::uint64_t seq = 0;
  std::shared_ptr<const TelemetryTexts> texts;
};

struct TelemetryQueue {
  static constexpr std::uint32_t kCap = 10000;    // non-exempt rows over the queue's life
  static constexpr std::size_t kRing = 1000;      // rows held at most
  static constexpr std::size_t kEarlyFlush = 20;  // rows that wake the uploader early
  static constexpr std::uint64_t kFlushDelay = 5000;

  std::deque<QueuedRow> rows;  // oldest first
  bool deadline_armed = false;
  std::uint64_t deadline = 0;  // on the clock's elapsed scale
  std::uint64_t pushed = 0;
  std::uint32_t counted = 0;
  bool capped = false;

  // Under the lock: admits the row (or the one cap row in place of the first refused one),
  // numbers it, appends it, trims to kRing and decides whether the uploader must be woken.
  bool push(QueuedRow row, std::uint64_t now);
};

class Telemetry {
 public:
  // Scrubbing belongs to the telemetry builder; rows never enter the queue unscrubbed.
  struct Scrubbers {
    std::function<std::optional<base::json::Value>(std::optional<base::json::Value>)> fields;
    std::function<std::optional<std::string>(std::optional<std::string>)> detail;
  };

  Telemetry(std::shared_ptr<const Clock> clock, TelemetryTexts texts, Scrubbers scrubbers,
            std::function<void()> wake);

  // From any thread. Everything given is consumed; nothing is reported back.
  void push_row(TelemetryLevel level, std::string_view kind, std::optional<std::string> detail,
                std::optional<base::json::Value> fields, TelemetryAttachment attachment = {});

  void set_off(bool off) { off_.store(off, std::memory_order_relaxed); }
  bool off() const { return off_.load(std::memory_order_relaxed); }

  // Runs `f` on the queue under the lock (the uploader's side).
  template <class F>
  decltype(auto) with_queue(F&& f) {
    std::lock_guard lock(mutex_);
    return std::forward<F>(f)(queue_);
  }

 private:
  std::atomic<bool> off_{false};
  std::shared_ptr<const Clock> clock_;
  std::shared_ptr<const TelemetryTexts> texts_;
  Scrubbers scrubbers_;
  std::mutex mutex_;
  TelemetryQueue queue_;
  std::function<void()> wake_;
};

}  // namespace tivak::core
