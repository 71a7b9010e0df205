#pragma once

// Whether a text is a MIME type fit for a Content-Type: type "/" subtype, then parameters
// "; name=value" (a token or a quoted text).

#include <expected>
#include <string>
#include <string_view>

namespace tivak::api::http {

// On failure, what is wrong, e.g. "no slash between the type and the subtype".
std::expected<void, std::string> check_mime_type(std::string_view text);

}  // namespace tivak::api::http
