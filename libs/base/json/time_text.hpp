#pragma once

#include <cstdint>
#include <string>

#include "base/json/codec.hpp"

namespace tivak::base::json {

// A time held as signed microseconds since 1970-01-01T00:00:00Z, written in RFC 3339 form in
// UTC with six fraction digits: "2024-05-01T12:00:00.500000Z". A count outside the calendar's
// range is written as the epoch itself.
void append_time(std::string& out, std::int64_t micros);
std::string time_text(std::int64_t micros);

// Codec for such a time as a field written as text. Times read from the line are plain
// integers; this codec only writes.
struct TimeText {
  static void write(Writer& w, std::int64_t micros) { w.string(time_text(micros)); }
  static Value to_value(std::int64_t micros) { return time_text(micros); }
};

struct OptionalTimeText {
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
