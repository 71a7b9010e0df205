#pragma once

#include <string>
#include <string_view>

#include "base/json/text_reader.hpp"
#include "base/json/value.hpp"

namespace tivak::base::json {

// How failure texts name a value that was found where another was expected.
std::string describe_bool(bool value);              // boolean `true`
std::string describe_string(std::string_view text);  // string "text"
std::string describe_number(const Number& number);   // integer `5`, floating point `5.0`
std::string describe_unsigned(std::uint64_t value);  // integer `5`
std::string describe_signed(std::int64_t value);
std::string describe_float(double value);
std::string describe(const Value& value);  // null, sequence, map and the above

}  // namespace tivak::base::json
