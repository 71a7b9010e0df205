#pragma once

// A server member and a member's presence, as the member answers carry them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::api {

struct Member {
  std::string user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> banner_url;
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;
  std::optional<std::string> status;
  std::optional<std::uint32_t> flags;
  std::string presence;                 // the presence word as sent
  std::optional<std::string> activity;  // an activity document as JSON text
  std::string joined_at;
  std::vector<std::string> role_ids;

  static constexpr auto json_record() {
    using namespace base::json;
    using M = Member;
    return record<M>(
        "Member", defaulted("userId", &M::user_id), optional_defaulted("nickname", &M::nickname),
        optional_defaulted("avatarUrl", &M::avatar_url),
        optional_defaulted("bannerUrl", &M::banner_url),
        optional_defaulted("bannerColor", &M::banner_color),
        optional_defaulted("avatarColor", &M::avatar_color),
        optional_defaulted("status", &M::status), optional_defaulted("flags", &M::flags),
        defaulted("presence", &M::presence), optional_defaulted("activity", &M::activity),
        defaulted("joinedAt", &M::joined_at), defaulted("roleIds", &M::role_ids));
  }
  friend bool operator==(const Member&, const Member&) = default;
};

struct MemberPresence {
  std::string presence;
  std::optional<std::string> activity;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<MemberPresence>("MemberPresence",
                                  defaulted("presence", &MemberPresence::presence),
                                  optional_defaulted("activity", &MemberPresence::activity));
  }
  friend bool operator==(const MemberPresence&, const MemberPresence&) = default;
};

// The presence answer: user id to presence; a user given twice keeps the later value.
using MemberPresenceMap = base::json::OrderedMap<std::string, MemberPresence>;

}  // namespace tivak::api
