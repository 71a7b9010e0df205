#pragma once

// Turning a REST answer record into the core's own record: the answer record is written
// into a JSON value and the core's record read back from it by key. When that does not read,
// the call fails with a Decode error labelled "an answer's shape".

#include <expected>
#include <string_view>
#include <type_traits>
#include <utility>

#include "api/error.hpp"
#include "base/json.hpp"

namespace tivak::core {

inline constexpr std::string_view kAnswerShape = "an answer's shape";

// Logs "{} does not read: {}" at debug level and gives the Decode error "{}: {}".
api::ApiError does_not_read(std::string_view label, const base::json::Error& error);

template <class T>
using RestResult = std::expected<T, api::ApiError>;

// The answer record (or list or map of them) carried over into the core's record of the same
// keys.
template <class Core, class Answer>
RestResult<Core> reshape(const Answer& answer) {
  if constexpr (std::is_same_v<Core, Answer>) {
    return answer;  // one record for both layers: nothing to carry over
  } else {
    auto core = base::json::from_value<Core>(base::json::to_value(answer));
    if (!core) return std::unexpected(does_not_read(kAnswerShape, core.error()));
    return std::move(*core);
  }
}

}  // namespace tivak::core
