#pragma once

// The shapes every operation of the real REST interface takes:
//
//   co_return co_await call_json<api::Channel>(client_, std::move(request), "net.channels.x");
//   co_return co_await call_reshaped<ServerRecord, api::Server>(client_, std::move(request),
//                                                                "net.servers.updateServer");
//
// `call_reshaped` reads the answer as the API layer's record, then carries it over into the
// core's record through a JSON value; a member that does not read back fails with the Decode
// error "an answer's shape: …". Operation labels are static texts; unnamed operations pass none.

#include <string_view>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "api/client/answer_reading.hpp"
#include "api/client/api_client.hpp"
#include "core/api_rest/answer_shape.hpp"

namespace tivak::core {

using api::call_discarding;
using api::call_json;

template <class Core, class Answer>
boost::asio::awaitable<RestResult<Core>> call_reshaped(api::ApiClient client,
                                                       api::ApiRequest request,
                                                       std::string_view operation = {}) {
  auto answer = co_await api::call_json<Answer>(std::move(client), std::move(request), operation);
  if (!answer) co_return std::unexpected(std::move(answer.error()));
  co_return reshape<Core>(*answer);
}

// A request whose path did not build (an id that cannot stand in a path) fails as the call
// would have, without sending anything.
template <class T>
RestResult<T> refused(api::ApiFailure failure, std::string_view operation = {}) {
  return std::unexpected(api::failure_of(std::move(failure), operation));
}

}  // namespace tivak::core
