#include "api/http/percent_encoding.hpp"

#include <fmt/format.h>

namespace tivak::api::http {
namespace {

bool kept_as_is(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '-':
    case '.':
    case '_':
    case '~':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string encode_component(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (kept_as_is(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(digits[c >> 4]);
      out.push_back(digits[c & 0xf]);
    }
  }
  return out;
}

std::expected<std::string, HttpError> path_segment(std::string_view id) {
  if (id.empty()) {
    return std::unexpected(
        HttpError{HttpError::Kind::invalid_request, "an empty id cannot stand in a path", ""});
  }
  if (id == "." || id == "..") {
    return std::unexpected(HttpError{HttpError::Kind::invalid_request,
                                     fmt::format("the id `{}` cannot stand in a path", id), ""});
  }
  return encode_component(id);
}

}  // namespace tivak::api::http
