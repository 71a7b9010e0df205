#pragma once

#include <cstdint>
#include <string>

namespace tivak::base::json {

// Shortest decimal text that reads back to the same double, laid out as the line's
// writers expect: "3.0", "0.1", "1e20", "1.5e-7"; a value that is not finite is "null".
void append_f64(std::string& out, double value);
// The same for a 32-bit float: the shortest text that reads back to the same float ("1.0").
void append_f32(std::string& out, float value);
// A double in plain decimal notation with at least one fractional digit ("1000.0",
// "0.0000001"), as failure texts name a floating point number found.
std::string display_f64(double value);

void append_u64(std::string& out, std::uint64_t value);
void append_i64(std::string& out, std::int64_t value);

}  // namespace tivak::base::json
