#pragma once

#include <chrono>
#include <string>

#include "base/log/event.hpp"

namespace tivak::base::log {

// One log line, line feed included:
//   2025-03-01T10:15:30.123456Z  WARN join{node="a"}:tivak_voice::join: took long ms=12 ok=true
// With colour, the time, the target and the "=" signs are dimmed, span names bold, field names
// italic and the level coloured.
void format_line(std::string& out, const Event& event, std::chrono::system_clock::time_point now,
                 bool colour);

// A field value as lines show it: texts quoted with escapes, numbers and flags as they are.
void append_field_value(std::string& out, const FieldValue& value);

}  // namespace tivak::base::log
