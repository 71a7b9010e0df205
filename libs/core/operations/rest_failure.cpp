#include "core/operations/rest_failure.hpp"

#include <variant>

#include "base/log/logger.hpp"

namespace tivak::core {

void log_rest_failure(std::string_view label, const api::ApiError& error) {
  if (std::holds_alternative<api::ApiError::Offline>(error.kind)) {
    base::log::debug(kRestLogTarget, "{}: offline", label);
  } else {
    base::log::warn(kRestLogTarget, "{}: {}", label, error.text());
  }
}

}  // namespace tivak::core
