#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json/codec.hpp"

namespace tivak::base::json {

// A time held as signed microseconds since 1970-01-01T00:00:00Z, written in RFC 3339 form in
// UTC with six fraction digits: "2024-05-01T12:00:00.500000Z". A count outside the calendar's
// range is written as the epoch itself.
void append_time(std::string& out, std::int64_t micros);
std::string time_text(std::int64_t micros);

// Reads an RFC 3339 date-time in exactly the form YYYY-MM-DD, "T", "t" or a space,
// hh:mm:ss (60 as a leap second), an optional fraction (digits past the ninth skipped) and
// "Z", "z" or an offset ±hh:mm (U+2212 as minus too), with nothing after it. Gives the
// instant in microseconds since 1970 (fraction truncated), or none for any other text.
std::optional<std::int64_t> parse_time_text(std::string_view text);

// Codec for such a time as a field written as text. A client record reads it back from an
// integer count of microseconds (taken as it is) or from an RFC 3339 text; a text that is no
// such date-time reads as 0, the epoch. Any other value is refused. Times read from the line
// are plain integers and do not use this codec.
struct TimeText {
  static constexpr std::string_view expected = "an ISO time, or microseconds since 1970";
  static bool read(TextReader& r, std::int64_t& micros);
  static bool read(ValueReader& r, Value& v, std::int64_t& micros);
  static void write(Writer& w, std::int64_t micros) { w.string(time_text(micros)); }
  static Value to_value(std::int64_t micros) { return time_text(micros); }
};

struct OptionalTimeText {
  static bool read(TextReader& r, std::optional<std::int64_t>& micros) {
    if (r.peek() == 'n') {
      micros.reset();
      return r.read_literal("null");
    }
    return TimeText::read(r, micros.emplace());
  }
  static bool read(ValueReader& r, Value& v, std::optional<std::int64_t>& micros) {
    if (v.is_null()) {
      micros.reset();
      return true;
    }
    return TimeText::read(r, v, micros.emplace());
  }
  static void write(Writer& w, const std::optional<std::int64_t>& micros) {
    if (micros) {
      TimeText::write(w, *micros);
    } else {
      w.null();
    }
  }
  static Value to_value(const std::optional<std::int64_t>& micros) {
    return micros ? TimeText::to_value(*micros) : Value();
  }
};

}  // namespace tivak::base::json
