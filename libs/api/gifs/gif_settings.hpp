#pragma once

// Where the GIF service's address and key come from: the environment of the process
// (TIVAK_GIF_API, the provider's API root, and TIVAK_GIF_KEY, the service key). The key is
// never part of the program. Without a root or a key the GIF picker stays off.

#include "api/config.hpp"

namespace tivak::api::gifs {

inline constexpr const char* kRootVariable = "TIVAK_GIF_API";
inline constexpr const char* kKeyVariable = "TIVAK_GIF_KEY";

ApiConfig::Gifs settings_from_environment();

}  // namespace tivak::api::gifs
