#pragma once

// The multipart POST of the picture and file uploads: sent on the client's HTTP client with
// the bearer token when one is held, no language header, no token refresh and no second
// attempt (a 401 is an ordinary refusal). Named "POST {path} (upload)" in failure texts.

#include <string>
#include <string_view>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "api/client/answer_reading.hpp"
#include "api/client/api_client.hpp"
#include "api/http/request.hpp"

namespace tivak::api::upload {

std::string upload_call_text(std::string_view path);

// The body of a 2xx answer, or the failure: the transport failure "{} network error: {}", or
// the status failure "{call text} {status}" with the problem body when it reads.
boost::asio::awaitable<std::expected<std::string, ApiFailure>> send_form(ApiClient client,
                                                                         std::string path,
                                                                         http::Multipart form);

// The answer read as T by the rules of every JSON answer; a status refusal carries `operation`.
template <class T>
ApiOperation<T> upload_form(ApiClient client, std::string path, http::Multipart form,
                            std::string_view operation) {
  const std::string label = upload_call_text(path);
  auto body = co_await send_form(std::move(client), std::move(path), std::move(form));
  if (!body) co_return std::unexpected(failure_of(std::move(body.error()), operation));
  auto read = read_answer<T>(label, *body);
  if (!read) co_return std::unexpected(failure_of(std::move(read.error()), operation));
  co_return std::move(*read);
}

}  // namespace tivak::api::upload
