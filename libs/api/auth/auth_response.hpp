#pragma once

// The answer of every call that signs the user in: login, registration, guest sign-up,
// enrolment, password reset, the hand-off redeem and the token refresh.

#include <cstdint>
#include <optional>
#include <string>

#include "api/auth/account.hpp"
#include "base/json.hpp"

namespace tivak::api {

struct AuthResponse {
  std::string user_id;
  std::string username;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> banner_url;
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;
  std::optional<std::uint32_t> flags;
  std::string token;
  bool is_guest = false;
  std::optional<std::string> email;
  std::optional<std::string> refresh_token;
  std::optional<Account> account;  // dropped, not failed, when it does not read

  static constexpr auto json_record() {
    using namespace base::json;
    using R = AuthResponse;
    return record<R>("AuthResponse", defaulted("userId", &R::user_id),
                     defaulted("username", &R::username),
                     optional_defaulted("nickname", &R::nickname),
                     optional_defaulted("avatarUrl", &R::avatar_url),
                     optional_defaulted("bannerUrl", &R::banner_url),
                     optional_defaulted("bannerColor", &R::banner_color),
                     optional_defaulted("avatarColor", &R::avatar_color),
                     optional_defaulted("flags", &R::flags), defaulted("token", &R::token),
                     defaulted("isGuest", &R::is_guest), optional_defaulted("email", &R::email),
                     optional_defaulted("refreshToken", &R::refresh_token),
                     optional_defaulted<LenientAccount>("account", &R::account));
  }
  friend bool operator==(const AuthResponse&, const AuthResponse&) = default;
};

}  // namespace tivak::api
