#pragma once

// The core's profile record, the result of every profile operation.

#include <cstdint>
#include <optional>
#include <string>

#include "api/api/profile/user_profile.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"

namespace tivak::core {

struct PublicProfile {
  std::string user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> banner_url;
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;
  std::optional<std::string> status;
  std::optional<std::uint32_t> flags;
  std::optional<std::string> presence;
  std::optional<std::string> activity;

  static constexpr auto json_record() {
    using namespace base::json;
    using P = PublicProfile;
    return record<P>(
        "PublicProfile", required("userId", &P::user_id),
        optional_defaulted("nickname", &P::nickname),
        optional_defaulted("avatarUrl", &P::avatar_url),
        optional_defaulted("bannerUrl", &P::banner_url),
        optional_defaulted("bannerColor", &P::banner_color),
        optional_defaulted("avatarColor", &P::avatar_color),
        optional_defaulted("status", &P::status), optional_defaulted("flags", &P::flags),
        optional_defaulted("presence", &P::presence), optional_defaulted("activity", &P::activity));
  }
  friend bool operator==(const PublicProfile&, const PublicProfile&) = default;

  // The profile an own-profile answer carries; flags, presence and activity stay absent.
  static RestResult<PublicProfile> from_user_profile(const api::UserProfile& profile) {
    return reshape<PublicProfile>(profile);
  }
};

}  // namespace tivak::core
