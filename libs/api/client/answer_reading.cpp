#include "api/client/answer_reading.hpp"

namespace tivak::api {

std::string_view answer_text(std::string_view body) {
  constexpr std::string_view kAsciiWhite = " \t\n\f\r";
  if (body.find_first_not_of(kAsciiWhite) == std::string_view::npos) return "null";
  return body;
}

ApiError failure_of(ApiFailure failure, std::string_view operation) {
  if (!operation.empty()) failure.label(operation);
  return ApiError::from_failure(std::move(failure));
}

boost::asio::awaitable<ApiResult<void>> call_discarding(ApiClient client, ApiRequest request,
                                                        std::string_view operation) {
  auto body = co_await client.execute(std::move(request));
  if (!body) co_return std::unexpected(failure_of(std::move(body.error()), operation));
  co_return ApiResult<void>{};
}

}  // namespace tivak::api
