// The assembled demo world: the same every run, with the switches' effects.

#include <gtest/gtest.h>

#include "core/demo/demo_constants.hpp"
#include "core/demo/people.hpp"
#include "core/demo/seed.hpp"
#include "demo_fixture.hpp"

namespace tivak::core::demo {
namespace {

using testing::EnvGuard;

std::vector<std::string> member_ids(const MemberPageRecord& page) {
  std::vector<std::string> ids;
  for (const auto& member : page.members)
    ids.push_back(member.user_id);
  return ids;
}

TEST(DemoSeedAssembly, SameWorldEveryRun) {
  EnvGuard env;
  testing::clear_switches(env);
  seed::Assembled first = seed::assemble(State{});
  seed::Assembled second = seed::assemble(State{});
  EXPECT_EQ(first.seed.bootstrap, second.seed.bootstrap);
  EXPECT_EQ(first.seed.channels, second.seed.channels);
  EXPECT_EQ(first.seed.roles, second.seed.roles);
  EXPECT_EQ(first.seed.members, second.seed.members);
  EXPECT_EQ(first.seed.messages, second.seed.messages);
  EXPECT_EQ(first.seed.next_id, 0u);
  EXPECT_EQ(first.state.auth, second.state.auth);
  EXPECT_EQ(first.state.nav, second.state.nav);
  EXPECT_EQ(first.state.unread, second.state.unread);
  EXPECT_EQ(first.state.servers.list, second.state.servers.list);
  EXPECT_EQ(first.state.settings, second.state.settings);
  EXPECT_EQ(first.state.inbox, second.state.inbox);
  EXPECT_EQ(first.state.profiles, second.state.profiles);
  EXPECT_EQ(first.state.avatars.session, kClockMs);
}

TEST(DemoSeedAssembly, SignedInAtGeneral) {
  testing::DemoWorld world;
  const State& state = world.state;
  EXPECT_EQ(state.auth.user_id, std::string(kAna));
  EXPECT_EQ(state.auth.nickname, "ana");
  EXPECT_EQ(state.auth.avatar_url, person_avatar(kAna));  // no stamps: unchanged
  EXPECT_EQ(state.auth.access_token, std::string(kToken));
  EXPECT_EQ(state.nav.active_server_id, std::string(kSaturdaySquad));
  EXPECT_EQ(state.nav.active_channel_id, std::string(kGeneral));
  EXPECT_FALSE(state.unread.counts.contains(kGeneral));
  EXPECT_EQ(state.unread.counts.at(std::string(kClips)), 3u);
  EXPECT_FALSE(state.servers.bootstrap_loading);
  EXPECT_EQ(state.channels.open.size(), 6u);
  EXPECT_EQ(state.members.open.size(), 5u);
  EXPECT_EQ(state.settings.server_order,
            (std::vector<std::string>{std::string(kSaturdaySquad), std::string(kNightOwls),
                                      std::string(kStardew)}));
  ASSERT_EQ(state.settings.server_groups.groups.size(), 1u);
  EXPECT_EQ(state.settings.server_groups.groups[0].name, "Late nights");
  EXPECT_EQ(state.settings.server_groups.assignments.at(std::string(kStardew)), seed::kGroupId);
  EXPECT_EQ(state.settings.gif_favourites.size(), 12u);
  EXPECT_TRUE(state.voice.speaking_peer_ids.contains(kBo));
  EXPECT_TRUE(state.clips.staged.empty());
  EXPECT_FALSE(state.clips.live_match.has_value());
  EXPECT_EQ(state.clips.games.size(), 2u);

  // The data set serves general's history exactly as the state holds it.
  const MessageList* held = state.messages.channel(kGeneral);
  ASSERT_NE(held, nullptr);
  EXPECT_FALSE(held->empty());
  world.seed([&](DemoSeed& seed) {
    const auto& served = seed.messages.at(std::string(kGeneral));
    ASSERT_EQ(served.size(), held->size());
    for (std::size_t i = 0; i < served.size(); ++i)
      EXPECT_EQ(served[i], *(*held)[i]);
    EXPECT_EQ(seed.messages.size(), 6u);
  });
  EXPECT_EQ(world.demo->make_id(), "0199df00-0000-7000-8000-000000000001");
}

TEST(DemoSeedAssembly, MemberPages) {
  const auto plain = seed::member_pages(0);
  const auto& squad = plain.at(std::string(kSaturdaySquad));
  EXPECT_EQ(member_ids(squad),
            (std::vector<std::string>{std::string(kAna), std::string(kBo), std::string(kDani),
                                      std::string(kLucky), std::string(kCaio)}));
  ASSERT_EQ(squad.groups.size(), 3u);
  EXPECT_EQ(squad.groups[0].id, std::string(kModsRole));
  EXPECT_EQ(squad.groups[1].count, 2u);
  EXPECT_EQ(squad.groups[2].count, 1u);
  EXPECT_EQ(squad.me, squad.members[0]);

  const auto grown = seed::member_pages(11);
  const auto& big = grown.at(std::string(kSaturdaySquad));
  ASSERT_EQ(big.members.size(), 16u);
  EXPECT_EQ(big.members.back().user_id, "0199dd00-0000-7000-8000-00000000000a");
  EXPECT_EQ(big.members.back().nickname, "kaue10");
  EXPECT_EQ(big.members.back().presence, kPresenceOnline);
  EXPECT_EQ(big.members[6].presence, kPresenceOffline);
  EXPECT_EQ(big.groups[1].count, 4u);
  EXPECT_EQ(big.groups[2].count, 10u);
}

TEST(DemoSeedAssembly, MemberSwitchReadsCounts) {
  EnvGuard env;
  testing::clear_switches(env);
  for (const char* bad : {"abc", "-3"}) {
    env.set("TIVAK_DEMO_MEMBERS", bad);
    EXPECT_EQ(seed::assemble(State{}).seed.members.at(std::string(kSaturdaySquad)).members.size(),
              5u);
  }
}

TEST(DemoSeedAssembly, ClipAndLiveSwitches) {
  EnvGuard env;
  testing::clear_switches(env);
  env.set("TIVAK_DEMO_MATCH", "/no/such/match.mp4");
  env.set("TIVAK_DEMO_CLIP", "/no/such/clip.mp4");
  env.set("TIVAK_DEMO_LIVE", "1");
  const seed::Assembled world = seed::assemble(State{});
  const auto& staged = world.state.clips.staged;
  ASSERT_EQ(staged.size(), 2u);
  EXPECT_EQ(staged[0].path, "/no/such/match.mp4");
  EXPECT_TRUE(staged[0].is_match);
  EXPECT_EQ(staged[0].size_bytes, 0u);
  EXPECT_EQ(staged[0].moments.size(), 6u);
  EXPECT_FALSE(staged[1].is_match);

  const auto& live = world.state.clips.live_moments;
  ASSERT_EQ(live.size(), 3u);
  EXPECT_EQ(live[0].kind, "kill");
  EXPECT_EQ(live[0].at_ms, 140000u);
  EXPECT_EQ(live[1].kind, "threeKills");
  EXPECT_EQ(live[1].at_ms, 360000u);
  EXPECT_EQ(live[1].end_ms, 370000u);
  EXPECT_EQ(live[2].kind, "ace");
  EXPECT_EQ(live[2].at_ms, 640000u);
  EXPECT_EQ(world.state.clips.live_match, "cs2.exe");

  env.set("TIVAK_DEMO_MATCH", "");
  EXPECT_EQ(seed::assemble(State{}).state.clips.staged.size(), 1u);
}

TEST(DemoSeedAssembly, SignInAnswer) {
  const api::AuthResponse answer = seed::sign_in_answer();
  EXPECT_EQ(answer.user_id, std::string(kAna));
  EXPECT_EQ(answer.username, "ana");
  EXPECT_EQ(answer.banner_color, "#3b82f6");
  EXPECT_EQ(answer.avatar_color, "#ef476f");
  EXPECT_EQ(answer.flags, 1u);
  EXPECT_FALSE(answer.refresh_token.has_value());
}

}  // namespace
}  // namespace tivak::core::demo
