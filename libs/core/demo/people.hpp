#pragma once

// The nine people of the demo world and every person-shaped record built from them, so a
// person looks the same in member lists, DMs, the friends view and messages.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/api/account/bootstrap_records.hpp"
#include "core/api_rest/dm_records.hpp"
#include "core/api_rest/friend_record.hpp"
#include "core/api_rest/member_records.hpp"
#include "core/api_rest/public_profile.hpp"

namespace tivak::core::demo {

class DemoState;

struct DemoPerson {
  std::string_view user_id;  // always 36 characters
  std::string_view name;
  std::string_view colour;
  std::optional<std::string_view> avatar;  // 18 digits (an upload's stamp) or a default picture
};

inline constexpr std::string_view kAna = "3f1c9a52-6d1e-4c8b-9a51-2b7e0c4d8f11";
inline constexpr std::string_view kBo = "7a2e4c19-0b3d-4f6a-8e25-91c3d5f0a622";
inline constexpr std::string_view kCaio = "b84d0e37-5c2a-4e91-a6f3-0d7c8e1b9433";
inline constexpr std::string_view kDani = "e1f7a3c5-9d4b-4a2e-b8c6-5f0e3d2a7144";
inline constexpr std::string_view kLucky = "d2b6f4a8-3e1c-4b7d-9a05-6c8e0f2a4b19";
inline constexpr std::string_view kEli = "0c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e01";
inline constexpr std::string_view kFer = "0c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e02";
inline constexpr std::string_view kGus = "0c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e03";
inline constexpr std::string_view kHal = "0c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e04";

// In table order; the order decides the look-up fallback (entry 0, ana).
inline constexpr std::array<DemoPerson, 9> kPeople = {{
    {kAna, "ana", "#ef476f", "639201477315520417"},
    {kBo, "bo", "#0ea5e9", "fox"},
    {kCaio, "caio", "#ffd166", std::nullopt},
    {kDani, "dani", "#06d6a0", "639198830442210985"},
    {kLucky, "lucky", "#f97316", "639201499012345678"},
    {kEli, "eli", "#a78bfa", "cat"},
    {kFer, "fer", "#f472b6", std::nullopt},
    {kGus, "gus", "#84cc16", "owl"},
    {kHal, "hal", "#94a3b8", std::nullopt},
}};

inline constexpr std::string_view kAnaStatus = "de volta às 22h";
inline constexpr std::string_view kValorant = R"({"kind":"game","name":"Valorant"})";

// The entry whose id equals the text byte for byte; ana's for any other text.
const DemoPerson& person(std::string_view user_id);

// The demo address of the person's picture (the person looked up by id): below the demo
// media base, "{base}/{user}?v={ref}" for an upload's stamp, "{base}/default-avatars/{ref}.png"
// for a default picture, none without a reference.
std::optional<std::string> person_avatar(std::string_view user_id);

namespace seed {

MemberRecord member(std::string_view user_id, PresenceCode presence,
                    std::optional<std::string_view> role_id);
DmMemberDto dm_member(std::string_view user_id, PresenceCode presence);
FriendDto friend_record(std::string_view user_id, PresenceCode presence);

// The social parts of the bootstrap answer.
std::vector<FriendDto> friends();
std::vector<api::FriendRequestDto> pending_requests();
std::vector<api::SentFriendRequestDto> sent_requests();
std::vector<api::BlockedUserDto> blocked_users();
std::vector<DmConversationDto> dm_conversations();

// A user's profile as the demo answers give it, from the data set's member lists and friends.
// Takes the data set's lock: the caller must not hold it.
PublicProfile public_profile(DemoState& demo, std::string_view user_id);

}  // namespace seed
}  // namespace tivak::core::demo
