#pragma once

// How one token refresh ended, and the short verdict the core asks for.

#include <cstdint>
#include <variant>

#include "api/auth/auth_response.hpp"

namespace tivak::api {

struct RefreshOutcome {
  // New tokens were issued and adopted.
  struct Refreshed {
    AuthResponse answer;
    friend bool operator==(const Refreshed&, const Refreshed&) = default;
  };
  // Refreshed less than 15 s ago: nothing asked.
  struct Fresh {
    friend bool operator==(const Fresh&, const Fresh&) = default;
  };
  // No new token for now; the session stands.
  struct Unreachable {
    friend bool operator==(const Unreachable&, const Unreachable&) = default;
  };
  // The session cannot be refreshed: nothing to refresh with, or the service said no.
  struct Refused {
    friend bool operator==(const Refused&, const Refused&) = default;
  };

  std::variant<Refreshed, Fresh, Unreachable, Refused> kind{Unreachable{}};

  friend bool operator==(const RefreshOutcome&, const RefreshOutcome&) = default;
};

enum class RefreshVerdict : std::uint8_t { refreshed = 0, unreachable = 1, refused = 2 };

}  // namespace tivak::api
