#pragma once

// Reading a Retry-After value.

#include <chrono>
#include <optional>
#include <string_view>

namespace tivak::api::http {

using Milliseconds = std::chrono::duration<double, std::milli>;

// The pause the value asks for: a decimal number of seconds (sign, fraction and exponent
// allowed; finite), else a mail date less `now`. Negative when the number was negative or the
// date has passed. None when the value holds a byte other than visible ASCII, space and tab,
// is blank, or is neither form. Whether the pause is taken is the caller's rule.
std::optional<Milliseconds> retry_after_delay(std::string_view value,
                                              std::chrono::system_clock::time_point now);

}  // namespace tivak::api::http
