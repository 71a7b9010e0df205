#pragma once

// A direct-message conversation as the answer carries it: the presence, the kind and the
// time of the last message stay texts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/dm/dm_member.hpp"
#include "base/json.hpp"

namespace tivak::api {

struct DmConversationDto {
  std::string channel_id;
  std::optional<std::string> other_user_id;
  std::optional<std::string> other_nickname;
  std::optional<std::string> other_avatar_url;
  std::optional<std::string> other_banner_url;
  std::optional<std::string> other_banner_color;
  std::optional<std::string> other_avatar_color;
  std::optional<std::string> other_status;
  std::string other_presence;
  std::optional<std::string> other_activity;  // an activity document as JSON text
  std::optional<std::uint32_t> other_flags;
  std::optional<std::string> last_message_at;
  std::string kind;
  std::optional<std::vector<DmMemberDto>> members;
  std::optional<std::string> name;

  static constexpr auto json_record() {
    using namespace base::json;
    using D = DmConversationDto;
    return record<D>("DmConversationDto", defaulted("channelId", &D::channel_id),
                     optional_defaulted("otherUserId", &D::other_user_id),
                     optional_defaulted("otherNickname", &D::other_nickname),
                     optional_defaulted("otherAvatarUrl", &D::other_avatar_url),
                     optional_defaulted("otherBannerUrl", &D::other_banner_url),
                     optional_defaulted("otherBannerColor", &D::other_banner_color),
                     optional_defaulted("otherAvatarColor", &D::other_avatar_color),
                     optional_defaulted("otherStatus", &D::other_status),
                     defaulted("otherPresence", &D::other_presence),
                     optional_defaulted("otherActivity", &D::other_activity),
                     optional_defaulted("otherFlags", &D::other_flags),
                     optional_defaulted("lastMessageAt", &D::last_message_at),
                     defaulted("kind", &D::kind), optional_defaulted("members", &D::members),
                     optional_defaulted("name", &D::name));
  }
  friend bool operator==(const DmConversationDto&, const DmConversationDto&) = default;
};

}  // namespace tivak::api
