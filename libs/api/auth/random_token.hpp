#pragma once

// The random texts of the browser sign-in hand-off.

#include <string>

namespace tivak::api::auth {

// 32 bytes from the system's secure random source in URL-safe Base64 without padding: always 43
// characters of A-Z, a-z, 0-9, "-" and "_".
std::string random_token();

}  // namespace tivak::api::auth
