#pragma once

// The step shared by the endpoint operations of the real REST interface: the API layer's
// answer carried over into the core's record (a member that does not read back fails with
// the Decode error "an answer's shape: …").

#include <utility>

#include "api/client/api_client.hpp"
#include "core/api_rest/answer_shape.hpp"

namespace tivak::core {

template <class Core, class Answer>
boost::asio::awaitable<RestResult<Core>> reshaped(api::ApiOperation<Answer> call) {
  auto answer = co_await std::move(call);
  if (!answer) co_return std::unexpected(std::move(answer.error()));
  co_return reshape<Core>(*answer);
}

// Drops the answer of an operation whose caller wants only whether it went through.
template <class Answer>
boost::asio::awaitable<RestResult<void>> without_answer(api::ApiOperation<Answer> call) {
  auto answer = co_await std::move(call);
  if (!answer) co_return std::unexpected(std::move(answer.error()));
  co_return RestResult<void>{};
}

}  // namespace tivak::core
