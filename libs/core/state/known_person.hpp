#pragma once

// One person the client has heard of; records about people deliver facts bit by bit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/api_rest/dm_records.hpp"
#include "core/api_rest/friend_record.hpp"
#include "core/api_rest/presence_code.hpp"
#include "core/state/user_activity.hpp"

namespace tivak::core {

// A presence never heard: the record about the person carried none.
inline constexpr PresenceCode kPresenceUnknown = 255;

// A field a record may leave untold: unknown (the outer optional empty), told none (the inner
// one empty), or a value. Merges keep a held value where the record says unknown.
template <class T>
using ThreeState = std::optional<std::optional<T>>;

template <class T>
ThreeState<T> told_none() {
  return ThreeState<T>(std::in_place, std::nullopt);
}

struct KnownPerson {
  std::string user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> banner_url;
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;
  ThreeState<std::string> status;
  ThreeState<UserActivity> activity;
  std::optional<std::uint32_t> flags;
  PresenceCode presence = kPresenceUnknown;

  // A person with the profile texts given; status and activity unknown, no flags, presence
  // unknown.
  static KnownPerson make(std::string user_id, std::optional<std::string> nickname,
                          std::optional<std::string> avatar_url,
                          std::optional<std::string> banner_url,
                          std::optional<std::string> banner_color,
                          std::optional<std::string> avatar_color);

  // The people a conversation names: its other user first, then its members in order.
  static std::vector<KnownPerson> from_conversation(const DmConversationDto& conversation);
  // A friend: an absent status is told none, unlike a conversation's other user.
  static KnownPerson from_dto(const FriendDto& friend_record);

  // All ten fields; unknown and told none differ.
  friend bool operator==(const KnownPerson&, const KnownPerson&) = default;
};

}  // namespace tivak::core
