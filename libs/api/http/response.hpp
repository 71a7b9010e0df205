#pragma once

// The answer to one HTTP request: status, headers as received, body decoded.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/http/request.hpp"

namespace tivak::api::http {

struct Response {
  long status = 0;
  // The headers of the final answer, in arrival order, names as sent, values without the
  // surrounding white space.
  std::vector<Header> headers;
  // Content-Encoding (gzip, deflate, br, zstd) already undone.
  std::string body;
  // The address that answered, after any redirect followed.
  std::string url;

  // The first header of that name, compared without regard to case.
  std::optional<std::string_view> header(std::string_view name) const;
};

}  // namespace tivak::api::http
