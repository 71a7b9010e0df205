#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace tivak::app::cli {

// Tests that values pass while the command line is parsed. Each gives what is wrong.

// A tivak:// link: at least the exact, lower-case prefix.
std::expected<void, std::string> parse_link(std::string_view value);

// A device spec for --mic and --speaker: "null", "default", "silence", "tone:<hz>" strictly
// between 0 and 24000, "file:", "loop:" or "device:" with something after it, or a path ending
// in ".wav" in any letter case.
std::expected<void, std::string> check_device_spec(std::string_view value);

// A decimal floating-point number, as --level takes it.
std::expected<double, std::string> parse_number(std::string_view value);

bool is_valid_utf8(std::string_view text);

}  // namespace tivak::app::cli
