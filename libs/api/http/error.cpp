#include "api/http/error.hpp"

namespace tivak::api::http {

std::string HttpError::text() const {
  if (detail.empty() || detail == message) return message;
  return message + ": " + detail;
}

}  // namespace tivak::api::http
