#pragma once

// The endpoint side of a REST call: run the request, read the answer into the expected record,
// label a refusal with the operation, and hand back the record or the ApiError.
//
//   co_return co_await call_json<ReportId>(client, std::move(request), "net.social.reportWisp");
//
// Operation labels are static texts; an unnamed operation passes none.

#include <expected>
#include <string>
#include <string_view>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "api/client/api_client.hpp"
#include "api/error.hpp"
#include "base/json.hpp"

namespace tivak::api {

// An empty body, or one of ASCII white space only, reads as the text "null".
std::string_view answer_text(std::string_view body);

// The answer read as T, only JSON white space after it; else the Decode failure under the call
// label (logged at debug level).
template <class T>
std::expected<T, ApiFailure> read_answer(std::string_view call_label, std::string_view body) {
  auto read = base::json::from_text_counting_all<T>(answer_text(body));
  if (!read) return std::unexpected(ApiError::decode(call_label, read.error()));
  return std::move(*read);
}

// The failure as the caller sees it: a status failure carries `operation` when one is given.
ApiError failure_of(ApiFailure failure, std::string_view operation);

template <class T>
boost::asio::awaitable<ApiResult<T>> call_json(ApiClient client, ApiRequest request,
                                               std::string_view operation = {}) {
  const std::string label = request.call_label();
  auto body = co_await client.execute(std::move(request));
  if (!body) co_return std::unexpected(failure_of(std::move(body.error()), operation));
  auto read = read_answer<T>(label, *body);
  if (!read) co_return std::unexpected(failure_of(std::move(read.error()), operation));
  co_return std::move(*read);
}

// For calls whose answer is not needed: the body is dropped unread.
boost::asio::awaitable<ApiResult<void>> call_discarding(ApiClient client, ApiRequest request,
                                                        std::string_view operation = {});

}  // namespace tivak::api
