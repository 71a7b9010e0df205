#pragma once

// The core's record of a friend: the presence word becomes a code.

#include <optional>
#include <string>
#include <vector>

#include "api/api/social/friend.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"
#include "core/api_rest/presence_code.hpp"

namespace tivak::core {

struct FriendDto {
  std::string user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> banner_url;
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;
  std::optional<std::string> status;
  PresenceCode presence = kPresenceOffline;
  std::optional<std::string> activity;  // an activity document as JSON text

  static constexpr auto json_record() {
    using namespace base::json;
    using F = FriendDto;
    return record<F>("FriendDto", required("userId", &F::user_id),
                     optional_defaulted("nickname", &F::nickname),
                     optional_defaulted("avatarUrl", &F::avatar_url),
                     optional_defaulted("bannerUrl", &F::banner_url),
                     optional_defaulted("bannerColor", &F::banner_color),
                     optional_defaulted("avatarColor", &F::avatar_color),
                     optional_defaulted("status", &F::status),
                     defaulted<PresenceCodeValue>("presence", &F::presence),
                     optional_defaulted("activity", &F::activity));
  }
  friend bool operator==(const FriendDto&, const FriendDto&) = default;
};

inline RestResult<std::vector<FriendDto>> to_core(const std::vector<api::FriendDto>& friends) {
  return reshape<std::vector<FriendDto>>(friends);
}

}  // namespace tivak::core
