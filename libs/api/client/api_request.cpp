#include "api/client/api_request.hpp"

namespace tivak::api::detail {

ApiFailure refused_segment(const http::HttpError& error) {
  return ApiFailure{ApiFailure::Decode{error.text()}};
}

}  // namespace tivak::api::detail
