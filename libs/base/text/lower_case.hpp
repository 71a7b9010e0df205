#pragma once

#include <string>
#include <string_view>

namespace tivak::base {

// The text with every letter in lower case, letter by letter by the C library's UTF-8 tables
// (ASCII only when the machine lacks them). Bytes that are not UTF-8 stay as they are.
std::string lower_case(std::string_view text);

}  // namespace tivak::base
