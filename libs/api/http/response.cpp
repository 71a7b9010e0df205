#include "api/http/response.hpp"

#include <algorithm>

#include "api/http/header_text.hpp"

namespace tivak::api::http {

std::optional<std::string_view> Response::header(std::string_view name) const {
  auto found = std::find_if(headers.begin(), headers.end(),
                            [&](const Header& h) { return same_header_name(h.name, name); });
  if (found == headers.end()) return std::nullopt;
  return std::string_view(found->value);
}

}  // namespace tivak::api::http
