#pragma once

// JWT-shaped tokens for tests: header.claims.signature in URL-safe Base64, the claims naming
// the user in `sub`. The signature is filler: nothing checks it.

#include <cstdint>
#include <string>
#include <string_view>

namespace tivak::harness {

// `serial` makes each token distinct; `issued_at` is seconds since 1970.
std::string make_test_token(std::string_view user_id, std::uint64_t serial, std::int64_t issued_at);

std::string base64url(std::string_view bytes);

}  // namespace tivak::harness
