#pragma once

// What may stand in a header line. libcurl sends header lines as given, so a line break in a
// value would start a header (or a request) of its own.

#include <string_view>

namespace tivak::api::http {

// A token: letters, digits and !#$%&'*+-.^_`|~, at least one.
bool valid_header_name(std::string_view name);

// No control character but tab, no byte 127.
bool valid_header_value(std::string_view value);

bool same_header_name(std::string_view a, std::string_view b);

// `text` without leading and trailing spaces and tabs.
std::string_view trim_blanks(std::string_view text);

}  // namespace tivak::api::http
