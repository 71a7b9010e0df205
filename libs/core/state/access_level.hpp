#pragma once

#include <cstdint>

namespace tivak::core {

// How far the signed-in user may use a server channel. Unknown while the user's membership is
// not loaded: callers treat it as visible and writable.
enum class AccessLevel : std::uint8_t { none = 0, read = 1, full = 2, unknown = 255 };

}  // namespace tivak::core
