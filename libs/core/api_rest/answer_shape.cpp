#include "core/api_rest/answer_shape.hpp"

#include <string>

#include <fmt/format.h>

#include "base/log/logger.hpp"

namespace tivak::core {

api::ApiError does_not_read(std::string_view label, const base::json::Error& error) {
  const std::string why = error.text();
  base::log::debug("tivak_core::rest", "{} does not read: {}", label, why);
  return api::ApiError{api::ApiError::Decode{fmt::format("{}: {}", label, why)}};
}

}  // namespace tivak::core
