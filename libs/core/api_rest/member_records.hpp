#pragma once

// The core's copies of the member answers: members with a presence code, presence entries,
// and member list pages.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/members/member_page.hpp"
#include "api/null_as_empty.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"
#include "core/api_rest/dm_records.hpp"
#include "core/api_rest/presence_code.hpp"

namespace tivak::core {

struct MemberRecord {
  std::string user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> banner_url;
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;
  std::optional<std::string> status;
  std::uint32_t flags = 0;
  PresenceCode presence = kPresenceOffline;
  std::optional<std::string> activity;  // an activity document as JSON text
  std::string joined_at;
  std::vector<std::string> role_ids;

  static constexpr auto json_record() {
    using namespace base::json;
    using M = MemberRecord;
    return record<M>(
        "Member", required("userId", &M::user_id), optional_defaulted("nickname", &M::nickname),
        optional_defaulted("avatarUrl", &M::avatar_url),
        optional_defaulted("bannerUrl", &M::banner_url),
        optional_defaulted("bannerColor", &M::banner_color),
        optional_defaulted("avatarColor", &M::avatar_color),
        optional_defaulted("status", &M::status), defaulted<NullAsZero>("flags", &M::flags),
        defaulted<PresenceCodeValue>("presence", &M::presence),
        optional_defaulted("activity", &M::activity),
        defaulted<api::NullAsEmpty<std::string>>("joinedAt", &M::joined_at),
        defaulted("roleIds", &M::role_ids));
  }
  friend bool operator==(const MemberRecord&, const MemberRecord&) = default;
};

// A member's presence word kept as given, with the activity text.
struct PresenceEntry {
  std::string presence;
  std::optional<std::string> activity;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<PresenceEntry>("PresenceEntry", defaulted("presence", &PresenceEntry::presence),
                                 optional_defaulted("activity", &PresenceEntry::activity));
  }
  friend bool operator==(const PresenceEntry&, const PresenceEntry&) = default;
};

using PresenceMap = base::json::OrderedMap<std::string, PresenceEntry>;

struct MemberPageRecord {
  std::vector<MemberRecord> members;
  std::vector<api::MemberGroupCount> groups;
  std::optional<MemberRecord> me;

  static constexpr auto json_record() {
    using namespace base::json;
    using P = MemberPageRecord;
    return record<P>("MemberPage", defaulted("members", &P::members),
                     defaulted("groups", &P::groups), optional_defaulted("me", &P::me));
  }
  friend bool operator==(const MemberPageRecord&, const MemberPageRecord&) = default;
};

inline RestResult<std::vector<MemberRecord>> to_core(const std::vector<api::Member>& members) {
  return reshape<std::vector<MemberRecord>>(members);
}
inline RestResult<PresenceMap> to_core(const api::MemberPresenceMap& presence) {
  return reshape<PresenceMap>(presence);
}
inline RestResult<MemberPageRecord> to_core(const api::MemberPage& page) {
  return reshape<MemberPageRecord>(page);
}

}  // namespace tivak::core
