#pragma once

// Another user's public profile as the answer carries it: every key may be missing.

#include <cstdint>
#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct PublicUserProfile {
  std::string user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> banner_url;
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;
  std::optional<std::string> status;
  std::optional<std::uint32_t> flags;
  std::optional<std::string> presence;
  std::optional<std::string> activity;  // an activity document as JSON text

  static constexpr auto json_record() {
    using namespace base::json;
    using P = PublicUserProfile;
    return record<P>(
        "PublicUserProfile", defaulted("userId", &P::user_id),
        optional_defaulted("nickname", &P::nickname),
        optional_defaulted("avatarUrl", &P::avatar_url),
        optional_defaulted("bannerUrl", &P::banner_url),
        optional_defaulted("bannerColor", &P::banner_color),
        optional_defaulted("avatarColor", &P::avatar_color),
        optional_defaulted("status", &P::status), optional_defaulted("flags", &P::flags),
        optional_defaulted("presence", &P::presence), optional_defaulted("activity", &P::activity));
  }
  friend bool operator==(const PublicUserProfile&, const PublicUserProfile&) = default;
};

}  // namespace tivak::api
