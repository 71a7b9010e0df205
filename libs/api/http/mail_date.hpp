#pragma once

// Dates as mail and HTTP headers write them: "Wed, 21 Oct 2015 07:28:00 GMT",
// "21 Oct 15 07:28 +0200" (RFC 2822 with its obsolete zone names and two-digit years).

#include <chrono>
#include <optional>
#include <string_view>

namespace tivak::api::http {

// The instant, or none when the text is no such date (a named weekday must match the date).
std::optional<std::chrono::sys_seconds> parse_mail_date(std::string_view text);

}  // namespace tivak::api::http
