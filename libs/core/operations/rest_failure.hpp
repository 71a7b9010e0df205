#pragma once

// How background loads log a failed REST call: offline is an everyday state and goes to debug;
// anything else is worth a warning.

#include <string_view>

#include "api/error.hpp"

namespace tivak::core {

inline constexpr std::string_view kRestLogTarget = "tivak_core::rest";

void log_rest_failure(std::string_view label, const api::ApiError& error);

}  // namespace tivak::core
