#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace tivak::core {

enum class CallStatus : std::uint8_t { ongoing, ended, missed };
constexpr auto json_words(CallStatus) {
  return std::to_array<std::string_view>({"ongoing", "ended", "missed"});
}

// The call state as read back from a JSON value: the word itself, or an object whose one key
// is the word and whose value is null. Any other word is refused; there is no fallback.
// From text the value is taken whole and read the same way.
struct CallStatusWord {
  using Value = base::json::Value;
  static bool read(base::json::TextReader& r, CallStatus& out);
  static bool read(base::json::ValueReader& r, Value& v, CallStatus& out);
  static void write(base::json::Writer& w, CallStatus status) {
    base::json::Codec<CallStatus>::write(w, status);
  }
  static Value to_value(CallStatus status) {
    return base::json::Codec<CallStatus>::to_value(status);
  }
};

// The call that a call notice records. Times are microseconds since 1970.
struct CallEventInfo {
  CallStatus status = CallStatus::ongoing;
  std::string caller_id;
  std::int64_t started_at = 0;
  std::optional<std::int64_t> ended_at;
  std::optional<std::uint32_t> duration_seconds;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<CallEventInfo>(
        "CallEventInfo", required<CallStatusWord>("status", &CallEventInfo::status),
        required("callerId", &CallEventInfo::caller_id),
        required<TimeText>("startedAt", &CallEventInfo::started_at),
        optional_defaulted<OptionalTimeText>("endedAt", &CallEventInfo::ended_at),
        optional_defaulted("durationSeconds", &CallEventInfo::duration_seconds));
  }
  friend bool operator==(const CallEventInfo&, const CallEventInfo&) = default;
};

}  // namespace tivak::core
