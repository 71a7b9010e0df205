#pragma once

// The one encoding of values placed in a path segment or a query value: every byte but the
// ASCII letters, digits and ! ' ( ) * - . _ ~ becomes "%" and two upper-case hex digits.

#include <expected>
#include <string>
#include <string_view>

#include "api/http/error.hpp"

namespace tivak::api::http {

std::string encode_component(std::string_view text);

// An id encoded as one path segment. An empty id, "." or ".." is refused: encoding keeps
// them as they are and libcurl would collapse them, sending the request (token included) to
// another endpoint.
std::expected<std::string, HttpError> path_segment(std::string_view id);

}  // namespace tivak::api::http
