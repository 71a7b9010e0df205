#pragma once

// The signed-in session as the state holds it. The client is signed in exactly when the user
// id is present.

#include <cstdint>
#include <optional>
#include <string>

#include "api/auth/account.hpp"

namespace tivak::core {

struct AuthSession {
  std::optional<std::string> access_token;         // never shown in snapshots
  std::optional<std::string> refresh_token;        // never shown in snapshots
  std::optional<std::int64_t> token_refreshed_at;  // milliseconds since 1970
  std::optional<std::string> user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> banner_url;
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;
  bool is_guest = false;
  std::uint32_t flags = 0;
  std::optional<std::string> email;
  std::optional<api::Account> account;
  // The limits one level up as last told; an account record without them keeps these.
  std::optional<api::LevelLimits> unlocks;
  std::optional<std::string> country;
  std::optional<std::string> voice_region;
  std::uint64_t account_version = 0;  // grows whenever the account is replaced
  std::uint64_t sign_in_generation = 0;  // grows when another user signs in
  std::uint64_t profile_revision = 0;    // grows with every sign-in answer applied

  bool signed_in() const { return user_id.has_value(); }

  friend bool operator==(const AuthSession&, const AuthSession&) = default;
};

}  // namespace tivak::core
