#include "core/demo/people.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "base/json/time_text.hpp"
#include "core/demo/demo_constants.hpp"
#include "core/demo/demo_state.hpp"
#include "core/wisps/avatar_url.hpp"

namespace tivak::core::demo {
namespace {

std::string text(std::string_view view) {
  return std::string(view);
}

std::optional<std::string> status_of(std::string_view user_id) {
  if (user_id == kAna) return text(kAnaStatus);
  return std::nullopt;
}

std::optional<std::string> activity_of(std::string_view user_id) {
  if (user_id == kBo) return text(kValorant);
  return std::nullopt;
}

std::uint32_t flags_of(std::string_view user_id) {
  if (user_id == kAna) return 1;
  if (user_id == kLucky) return 2;
  return 0;
}

}  // namespace

const DemoPerson& person(std::string_view user_id) {
  if (user_id.size() == 36) {
    for (const auto& entry : kPeople) {
      if (entry.user_id == user_id) return entry;
    }
  }
  return kPeople[0];
}

std::optional<std::string> person_avatar(std::string_view user_id) {
  return media::avatar_url(user_id, person(user_id).avatar, kMediaBase);
}

namespace seed {

MemberRecord member(std::string_view user_id, PresenceCode presence,
                    std::optional<std::string_view> role_id) {
  const DemoPerson& who = person(user_id);
  MemberRecord record;
  record.user_id = text(user_id);
  record.nickname = text(who.name);
  record.avatar_url = person_avatar(user_id);
  record.avatar_color = text(who.colour);
  record.status = status_of(user_id);
  record.flags = flags_of(user_id);
  record.presence = presence;
  record.activity = activity_of(user_id);
  record.joined_at = text(kWorldCreatedAt);
  if (role_id) record.role_ids.push_back(text(*role_id));
  return record;
}

DmMemberDto dm_member(std::string_view user_id, PresenceCode presence) {
  const DemoPerson& who = person(user_id);
  DmMemberDto record;
  record.user_id = text(user_id);
  record.nickname = text(who.name);
  record.avatar_url = person_avatar(user_id);
  record.avatar_color = text(who.colour);
  record.flags = 0;
  record.presence = presence;
  return record;
}

FriendDto friend_record(std::string_view user_id, PresenceCode presence) {
  const DemoPerson& who = person(user_id);
  FriendDto record;
  record.user_id = text(user_id);
  record.nickname = text(who.name);
  record.avatar_url = person_avatar(user_id);
  record.avatar_color = text(who.colour);
  record.presence = presence;
  record.activity = activity_of(user_id);
  return record;
}

std::vector<FriendDto> friends() {
  return {friend_record(kBo, kPresenceOnline), friend_record(kDani, kPresenceAway),
          friend_record(kEli, kPresenceDnd), friend_record(kCaio, kPresenceOffline)};
}

std::vector<api::FriendRequestDto> pending_requests() {
  api::FriendRequestDto fer;
  fer.requester_id = text(kFer);
  fer.requester_nickname = "fer";
  fer.requester_avatar_color = "#f472b6";
  fer.created_at = base::json::time_text(1791910000000000);
  return {std::move(fer)};
}

std::vector<api::SentFriendRequestDto> sent_requests() {
  api::SentFriendRequestDto gus;
  gus.addressee_id = text(kGus);
  gus.addressee_nickname = "gus";
  gus.addressee_avatar_url = person_avatar(kGus);
  gus.addressee_avatar_color = "#84cc16";
  gus.created_at = base::json::time_text(1791900000000000);
  return {std::move(gus)};
}

std::vector<api::BlockedUserDto> blocked_users() {
  api::BlockedUserDto hal;
  hal.user_id = text(kHal);
  hal.nickname = "hal";
  hal.avatar_color = "#94a3b8";
  hal.created_at = base::json::time_text(1791800000000000);
  return {std::move(hal)};
}

std::vector<DmConversationDto> dm_conversations() {
  DmConversationDto bo;
  bo.channel_id = text(kBoDm);
  bo.other_user_id = text(kBo);
  bo.other_nickname = "bo";
  bo.other_avatar_url = person_avatar(kBo);
  bo.other_avatar_color = "#0ea5e9";
  bo.other_presence = kPresenceOnline;
  bo.other_activity = text(kValorant);
  bo.last_message_at = 1791914460104271;
  bo.kind = DmKind::pair;

  DmConversationDto squad;
  squad.channel_id = text(kSquadDm);
  squad.other_presence = kPresenceOffline;
  squad.last_message_at = 1791915100004271;
  squad.kind = DmKind::group;
  squad.members =
      std::vector<DmMemberDto>{dm_member(kAna, kPresenceOnline), dm_member(kBo, kPresenceOnline),
                               dm_member(kDani, kPresenceAway)};
  squad.name = "squad";
  return {std::move(bo), std::move(squad)};
}

PublicProfile public_profile(DemoState& demo, std::string_view user_id) {
  std::optional<MemberRecord> member;
  std::optional<FriendDto> known_friend;
  demo.with_seed([&](DemoSeed& seed) {
    for (const auto& [server, page] : seed.members) {
      const auto found = std::find_if(page.members.begin(), page.members.end(),
                                      [&](const MemberRecord& m) { return m.user_id == user_id; });
      if (found != page.members.end()) {
        member = *found;
        break;
      }
    }
    const auto& list = seed.bootstrap.friends;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const FriendDto& f) { return f.user_id == user_id; });
    if (found != list.end()) known_friend = *found;
  });

  PublicProfile profile;
  profile.user_id = text(user_id);
  if (member && member->nickname) {
    profile.nickname = member->nickname;
  } else if (known_friend) {
    profile.nickname = known_friend->nickname;
  }
  // An id outside the table takes ana's picture reference under its own id.
  profile.avatar_url = media::avatar_url(user_id, person(user_id).avatar, kMediaBase);
  if (member) {
    profile.avatar_color = member->avatar_color;
    profile.status = member->status;
    profile.activity = member->activity;
    profile.flags = member->flags;
    profile.presence = std::string(presence_word(member->presence));
  }
  return profile;
}

}  // namespace seed
}  // namespace tivak::core::demo
