#pragma once

// The service's answer to a change of the signed-in user's own profile.

#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct UserProfile {
  std::string user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> banner_url;
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;
  std::optional<std::string> status;

  static constexpr auto json_record() {
    using namespace base::json;
    using U = UserProfile;
    return record<U>("UserProfile", defaulted("userId", &U::user_id),
                     optional_defaulted("nickname", &U::nickname),
                     optional_defaulted("avatarUrl", &U::avatar_url),
                     optional_defaulted("bannerUrl", &U::banner_url),
                     optional_defaulted("bannerColor", &U::banner_color),
                     optional_defaulted("avatarColor", &U::avatar_color),
                     optional_defaulted("status", &U::status));
  }
  friend bool operator==(const UserProfile&, const UserProfile&) = default;
};

}  // namespace tivak::api
