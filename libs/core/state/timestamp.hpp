#pragma once

// Points in time as the service and the client state carry them, and the text forms of times
// and 128-bit ids.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "base/uuid.hpp"

namespace tivak::core {

// Microseconds since 1970-01-01T00:00:00Z; negative before.
using Timestamp = std::int64_t;

// A JSON integer is the count itself; a string is read as RFC 3339 (one that does not parse is
// 0, the epoch); any other value is refused with "an ISO time, or microseconds since 1970".
base::json::Result<Timestamp> timestamp_from_value(base::json::Value value);

// A UTC date-time: a proleptic Gregorian date, the second of the day and the sub-second part.
// A sub-second part of one second or more stands for a leap second.
struct UtcDateTime {
  std::int64_t year = 1970;
  unsigned month = 1;
  unsigned day = 1;
  std::uint32_t second_of_day = 0;
  std::uint32_t nanos = 0;

  friend bool operator==(const UtcDateTime&, const UtcDateTime&) = default;
};

// Years the calendar covers; a count beyond them is shown as the epoch.
inline constexpr std::int64_t kFirstYear = -262143;
inline constexpr std::int64_t kLastYear = 262142;

// The date-time of a count, or the epoch when it lies outside the calendar.
UtcDateTime utc_date_time(Timestamp micros);

enum class FractionWidth : std::uint8_t { millis, micros };

// "YYYY-MM-DDTHH:MM:SS.fffZ" or with six fraction digits; the fraction is cut, not rounded.
// Years outside 0 to 9999 carry a sign and at least four digits.
std::string to_rfc3339(const UtcDateTime& at, FractionWidth width);

// The display form of a time: six fraction digits and Z.
std::string timestamp_text(Timestamp micros);

// The hyphenated lower-case texts of ids, in order.
std::vector<std::string> uuid_texts(const std::vector<base::Uuid>& ids);

// True when the text is present and is the id's hyphenated lower-case text.
bool uuid_matches_text(const std::optional<std::string>& text, const base::Uuid& id);

}  // namespace tivak::core
