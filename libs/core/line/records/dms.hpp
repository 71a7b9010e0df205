#pragma once

// Direct-message conversations.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "core/line/records/people.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

// No kind is a conversation of two; another word is filed like a group.
enum class DmKind : std::uint8_t { group, self };
constexpr auto json_words(DmKind) {
  return std::to_array<std::string_view>({"group", "self"});
}

// The other person of a two-person conversation.
struct DmOther {
  Uuid user;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  std::optional<std::string> avatar_color;
  std::optional<std::string> banner;
  std::optional<std::string> banner_color;
  std::optional<std::string> status;
  std::optional<std::uint32_t> flags;
  std::optional<json::Open<RosterPresence>> presence;
  std::optional<std::string> activity;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<DmOther>("DmOther", required("user", &DmOther::user),
                           optional_defaulted("name", &DmOther::name),
                           optional_defaulted("avatar", &DmOther::avatar),
                           optional_defaulted("avatarColor", &DmOther::avatar_color),
                           optional_defaulted("banner", &DmOther::banner),
                           optional_defaulted("bannerColor", &DmOther::banner_color),
                           optional_defaulted("status", &DmOther::status),
                           optional_defaulted("flags", &DmOther::flags),
                           optional_defaulted("presence", &DmOther::presence),
                           optional_defaulted("activity", &DmOther::activity));
  }
  friend bool operator==(const DmOther&, const DmOther&) = default;
};

// A member of a group conversation.
struct DmMember {
  Uuid user;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  std::optional<std::string> avatar_color;
  std::optional<std::uint32_t> flags;
  std::optional<json::Open<RosterPresence>> presence;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<DmMember>("DmMember", required("user", &DmMember::user),
                            optional_defaulted("name", &DmMember::name),
                            optional_defaulted("avatar", &DmMember::avatar),
                            optional_defaulted("avatarColor", &DmMember::avatar_color),
                            optional_defaulted("flags", &DmMember::flags),
                            optional_defaulted("presence", &DmMember::presence));
  }
  friend bool operator==(const DmMember&, const DmMember&) = default;
};

// "dm": one conversation, new (`is_new`) or changed.
struct Dm {
  Uuid channel;
  std::optional<json::Open<DmKind>> kind;
  std::optional<std::string> name;
  std::optional<std::uint64_t> at;  // the last message, microseconds since 1970
  std::optional<DmOther> other;
  std::vector<DmMember> members;
  bool is_new = false;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Dm>("Dm", required("channel", &Dm::channel),
                      optional_defaulted("kind", &Dm::kind), optional_defaulted("name", &Dm::name),
                      optional_defaulted("at", &Dm::at), optional_defaulted("other", &Dm::other),
                      defaulted("members", &Dm::members), defaulted("new", &Dm::is_new));
  }
  friend bool operator==(const Dm&, const Dm&) = default;
};

// "dm.gone"
struct DmGone {
  Uuid channel;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<DmGone>("DmGone", required("channel", &DmGone::channel));
  }
  friend bool operator==(const DmGone&, const DmGone&) = default;
};

}  // namespace tivak::core::line
