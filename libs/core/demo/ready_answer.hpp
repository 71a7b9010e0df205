#pragma once

// Answers that are made when a demo operation is called and handed over at the first
// resumption: later changes of the demo world never show in an answer already given.

#include <expected>
#include <utility>

#include "core/api_rest/api_rest.hpp"

namespace tivak::core::demo {

template <class T>
Rest<T> ready(RestResult<T> answer) {
  co_return answer;
}

inline Rest<void> success() {
  co_return RestResult<void>{};
}

template <class T>
Rest<T> failure(api::ApiError error) {
  co_return std::unexpected(std::move(error));
}

}  // namespace tivak::core::demo
