#include "core/demo/seed.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "base/fatal.hpp"
#include "core/api_rest/answer_shape.hpp"
#include "core/demo/channel_messages.hpp"
#include "core/demo/demo_constants.hpp"
#include "core/demo/frame_feed.hpp"
#include "core/demo/gifs.hpp"
#include "core/demo/message_frames.hpp"
#include "core/demo/people.hpp"
#include "core/demo/seat_frames.hpp"
#include "core/demo/seed_state.hpp"
#include "core/demo/servers.hpp"
#include "core/demo/switches.hpp"
#include "core/line/driver/sign_in_answer.hpp"

namespace tivak::core::demo::seed {
namespace {

constexpr std::array<std::string_view, 26> kGeneratedNames = {
    "alex",  "bruna", "carla",  "diego",  "elis",   "fabio",  "gabi",  "hugo", "iara",
    "joao",  "kaue",  "lara",   "mateus", "nina",   "otavio", "paula", "quim", "rafa",
    "sofia", "tiago", "ursula", "vitor",  "wagner", "xande",  "yara",  "zeca"};

std::string text(std::string_view view) {
  return std::string(view);
}

api::MemberGroupCount group(std::string_view id, std::uint32_t count) {
  api::MemberGroupCount entry;
  entry.id = text(id);
  entry.count = count;
  return entry;
}

api::Role mods_role() {
  api::Role role;
  role.id = text(kModsRole);
  role.server_id = text(kSaturdaySquad);
  role.name = "mods";
  role.color = "#f97316";
  role.member_count = 2;
  role.permissions = 1648;
  role.position = 1;
  role.is_hoisted = true;
  return role;
}

// The file's size, 0 when its metadata cannot be read.
std::uint64_t file_size(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::uint64_t>(size);
}

std::vector<StagedClip> demo_clips() {
  std::vector<StagedClip> clips;
  if (auto path = text_switch(kMatchSwitch)) {
    StagedClip match;
    match.path = *path;
    match.game = "league of legends.exe";
    match.duration_ms = 600000;
    match.created_ms = kClockMs;
    match.size_bytes = file_size(*path);
    match.audio_tracks = 3;
    match.is_match = true;
    match.moments = {{42000, 42000, "kill", false},        {95000, 95000, "firstBlood", true},
                     {188000, 199000, "tripleKill", true}, {301000, 301000, "steal", false},
                     {455000, 489000, "pentaKill", false}, {590000, 590000, "win", false}};
    clips.push_back(std::move(match));
  }
  if (auto path = text_switch(kClipSwitch)) {
    StagedClip plain;
    plain.path = *path;
    plain.duration_ms = 20000;
    plain.created_ms = kClockMs;
    plain.size_bytes = file_size(*path);
    plain.audio_tracks = 1;
    clips.push_back(std::move(plain));
  }
  return clips;
}

void start_live_match(ClipsState& clips) {
  const std::int64_t now = wall_ms();
  clips.live_match = "cs2.exe";
  clips.live_since = now - 660000;
  clips.live_moments.clear();
  clips.live_streak.reset();
  struct Live {
    std::string_view kind;
    std::uint32_t streak;
    std::int64_t seconds_before;
  };
  static constexpr std::array<Live, 5> kMoments = {{{"kill", 1, 520},
                                                    {"kill", 1, 300},
                                                    {"twoKills", 2, 296},
                                                    {"threeKills", 3, 290},
                                                    {"ace", 1, 20}}};
  for (const auto& moment : kMoments) {
    record_live_moment(clips, moment.kind, moment.streak, now - moment.seconds_before * 1000);
  }
}

}  // namespace

api::AuthResponse sign_in_answer() {
  const DemoPerson& ana = person(kAna);
  api::AuthResponse answer;
  answer.user_id = text(kAna);
  answer.username = "ana";
  answer.token = text(kToken);
  answer.nickname = text(ana.name);
  answer.avatar_url = person_avatar(kAna);
  answer.banner_color = "#3b82f6";
  answer.avatar_color = text(ana.colour);
  answer.email = text(kEmail);
  answer.flags = 1;
  answer.is_guest = false;
  return answer;
}

std::vector<MemberRecord> generated_members(std::uint64_t count) {
  std::vector<MemberRecord> members;
  members.reserve(count);
  for (std::uint64_t j = 0; j < count; ++j) {
    MemberRecord member;
    member.user_id = numbered_id(kNumberedPrefix, j);
    member.nickname = fmt::format("{}{}", kGeneratedNames[j % kGeneratedNames.size()], j);
    member.joined_at = text(kWorldCreatedAt);
    member.presence = j % 10 == 0 ? kPresenceOnline : kPresenceOffline;
    members.push_back(std::move(member));
  }
  return members;
}

std::unordered_map<std::string, MemberPageRecord> member_pages(std::uint64_t extra) {
  const MemberRecord ana = member(kAna, kPresenceOnline, kModsRole);
  auto generated = generated_members(extra);
  const auto online = static_cast<std::uint32_t>(
      std::count_if(generated.begin(), generated.end(),
                    [](const MemberRecord& m) { return m.presence == kPresenceOnline; }));
  const auto offline = static_cast<std::uint32_t>(generated.size()) - online;

  MemberPageRecord squad;
  squad.members = {
      ana, member(kBo, kPresenceOnline, kModsRole), member(kDani, kPresenceAway, std::nullopt),
      member(kLucky, kPresenceOnline, std::nullopt), member(kCaio, kPresenceOffline, std::nullopt)};
  std::move(generated.begin(), generated.end(), std::back_inserter(squad.members));
  squad.groups = {group(kModsRole, 2), group("online", 2 + online), group("offline", 1 + offline)};
  squad.me = ana;

  MemberPageRecord owls;
  owls.members = {ana, member(kEli, kPresenceDnd, std::nullopt),
                  member(kCaio, kPresenceOffline, std::nullopt)};
  owls.groups = {group("online", 2), group("offline", 1)};
  owls.me = ana;

  MemberPageRecord farm;
  farm.members = {ana, member(kDani, kPresenceAway, std::nullopt),
                  member(kGus, kPresenceOffline, std::nullopt)};
  farm.groups = {group("online", 2), group("offline", 1)};
  farm.me = ana;

  std::unordered_map<std::string, MemberPageRecord> pages;
  pages.emplace(text(kSaturdaySquad), std::move(squad));
  pages.emplace(text(kNightOwls), std::move(owls));
  pages.emplace(text(kStardew), std::move(farm));
  return pages;
}

std::unordered_map<std::string, std::vector<api::Role>> role_lists() {
  std::unordered_map<std::string, std::vector<api::Role>> roles;
  roles.emplace(text(kSaturdaySquad),
                std::vector<api::Role>{everyone_role(kSaturdaySquad, 5), mods_role()});
  roles.emplace(text(kNightOwls), std::vector<api::Role>{everyone_role(kNightOwls, 3)});
  roles.emplace(text(kStardew), std::vector<api::Role>{everyone_role(kStardew, 3)});
  return roles;
}

Assembled assemble(State state) {
  FrameApplier frames;

  state.avatars.by_user = {};
  state.avatars.session = kClockMs;

  apply_auth(state, sign_in_answer());

  DemoSeed seed;
  seed.bootstrap = bootstrap();
  load_bootstrap(state, seed.bootstrap);
  seed.channels = channels();
  seed.roles = role_lists();
  seed.members = member_pages(count_switch(kMembersSwitch));

  for (std::string_view server : {kSaturdaySquad, kNightOwls, kStardew}) {
    const auto channels_of = seed.channels.find(text(server));
    const auto roles_of = seed.roles.find(text(server));
    const auto members_of = seed.members.find(text(server));
    if (channels_of == seed.channels.end() || roles_of == seed.roles.end() ||
        members_of == seed.members.end()) {
      base::fatal(fmt::format("the demo world lacks the parts of server {}", server));
    }
    set_server_channels(state, server, channels_of->second);
    set_server_roles(state, server, roles_of->second);
    set_server_members(state, server, members_of->second);
  }

  if (!state.messages.channel(kGeneral)) state.messages.put_channel(text(kGeneral), {});
  for (const auto& frame : message_events())
    frames.apply(state, frame);
  state.unread.remove(kGeneral);
  for (const auto& frame : seat_and_notification_events())
    frames.apply(state, frame);
  state.voice.speaking_peer_ids.insert(text(kBo));

  std::vector<base::json::Value> gifs;
  for (std::uint32_t k = 0; k < 12; ++k)
    gifs.push_back(gif(k));
  set_demo_settings(state, std::move(gifs));
  open_general(state, seed.channels.at(text(kSaturdaySquad)));

  state.clips.staged = demo_clips();
  state.clips.games.insert_or_assign("league of legends.exe",
                                     GameInfo{"League of Legends", {}, {}});
  state.clips.games.insert_or_assign("cs2.exe", GameInfo{"Counter-Strike 2", {}, {}});
  if (text_switch(kLiveSwitch)) start_live_match(state.clips);

  for (auto& [channel, list] : channel_messages())
    seed.messages.insert_or_assign(channel, std::move(list));
  seed.messages.insert_or_assign(text(kGeneral), general_history(state));
  seed.next_id = 0;
  return Assembled{std::move(state), std::move(seed)};
}

}  // namespace tivak::core::demo::seed
