#pragma once

// A friend of the signed-in user as the friends answers carry it.

#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct FriendDto {
  std::string user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> banner_url;
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;
  std::optional<std::string> status;
  std::string presence;                 // the presence word as sent
  std::optional<std::string> activity;  // an activity document as JSON text, passed on unread

  static constexpr auto json_record() {
    using namespace base::json;
    using F = FriendDto;
    return record<F>("FriendDto", defaulted("userId", &F::user_id),
                     optional_defaulted("nickname", &F::nickname),
                     optional_defaulted("avatarUrl", &F::avatar_url),
                     optional_defaulted("bannerUrl", &F::banner_url),
                     optional_defaulted("bannerColor", &F::banner_color),
                     optional_defaulted("avatarColor", &F::avatar_color),
                     optional_defaulted("status", &F::status), defaulted("presence", &F::presence),
                     optional_defaulted("activity", &F::activity));
  }
  friend bool operator==(const FriendDto&, const FriendDto&) = default;
};

}  // namespace tivak::api
