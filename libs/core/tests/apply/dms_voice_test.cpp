#include <fmt/format.h>

#include "apply/apply_fixture.hpp"

namespace tivak::core {
namespace {

using namespace testing;

std::string dm_event(std::string_view channel, bool is_new, std::string_view rest = "") {
  return fmt::format(R"({{"channel":"{}","new":{}{}}})", channel, is_new, rest);
}

std::string other(std::string_view user) {
  return fmt::format(
      R"(,"other":{{"user":"{}","name":"Ada","avatar":"https://media.example/a.png"}})", user);
}

TEST(DmEvent, NewConversationGetsAHistoryAndOneToast) {
  EventBench bench;
  bench.apply("dm", dm_event(kDm, true, other(kAda)));
  EXPECT_TRUE(bench.state().messages.channel(kDm));
  ASSERT_EQ(bench.state().conversations.list.size(), 1u);
  EXPECT_EQ(bench.state().profiles.find(kAda)->nickname, "Ada");
  const auto toasts = bench.toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].kind, static_cast<std::uint8_t>(ToastKind::new_conversation));
  EXPECT_EQ(toasts[0].author, "Ada");
  EXPECT_EQ(toasts[0].icon, "https://media.example/a.png");

  // An update replaces the entry in place and raises nothing.
  bench.state().conversations.list.insert(bench.state().conversations.list.begin(),
                                          conversation(kChannel));
  bench.apply("dm", dm_event(kDm, false, other(kAda) + R"(,"name":"renamed")"));
  ASSERT_EQ(bench.state().conversations.list.size(), 2u);
  EXPECT_EQ(bench.state().conversations.list[1].name, "renamed");
  EXPECT_TRUE(bench.toasts().empty());
}

TEST(DmEvent, ToastsForGroupsNoneForOneselfOrWhenSuppressed) {
  EventBench bench;
  bench.hold_history(kChannel, {message_in(kChannel, uuid(1), std::string(kAda), 1)});
  bench.apply("dm", dm_event(kChannel, true, R"(,"kind":"group","name":"Crew")"));
  EXPECT_EQ(bench.state().messages.channel(kChannel)->size(), 1u) << "a held history stays";
  auto names = bench.change_names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "messages:" + std::string(kChannel)), 0);
  EXPECT_EQ(names.back(), "toast:" + std::to_string(static_cast<int>(ToastKind::added_to_group)));

  bench.apply("dm", dm_event(kDm, true, R"(,"kind":"self")" + other(kMe)));
  EXPECT_TRUE(bench.toasts().empty());
  bench.view().holding = true;
  bench.apply("dm", dm_event(uuid(44), true, other(kBob)));
  EXPECT_TRUE(bench.toasts().empty());
  EXPECT_EQ(bench.state().conversations.list.size(), 3u);
}

TEST(DmEvent, GoneConversationLeavesItsPlaceWhenOpen) {
  EventBench bench;
  bench.state().conversations.list = {conversation(kDm), conversation(kChannel)};
  bench.state().nav.active_channel_id = std::string(kDm);
  bench.state().nav.active_dm_recipient = std::string(kAda);
  bench.view().active = std::string(kDm);
  bench.apply("dm.gone", fmt::format(R"({{"channel":"{}"}})", kChannel));
  EXPECT_EQ(bench.state().nav.active_channel_id, kDm);
  bench.apply("dm.gone", fmt::format(R"({{"channel":"{}"}})", kDm));
  EXPECT_TRUE(bench.state().conversations.list.empty());
  EXPECT_FALSE(bench.state().nav.active_channel_id);
  EXPECT_FALSE(bench.state().nav.active_dm_recipient);
  EXPECT_EQ(bench.view().active, std::nullopt) << "the line is told nothing is shown";
}

std::string seat(std::string_view user, std::string_view rest = "") {
  return fmt::format(R"({{"channel":"{}","user":"{}"{}}})", kChannel, user, rest);
}

TEST(SeatEvents, RosterFollowsSeatsSourcesAndLeavers) {
  EventBench bench;
  auto& roster = bench.state().voice_roster;
  bench.apply("seat", seat(kAda, R"(,"name":"Ada","since":5000999)"));
  bench.apply("seat", seat(kAda, R"(,"name":"Other","camera":true)"));
  bench.apply("seat", seat(kBob));
  auto& peers = roster.peers.at(std::string(kChannel));
  ASSERT_EQ(peers.size(), 2u);
  EXPECT_EQ(peers[0].display_name, "Ada") << "the first seat's name stays";
  EXPECT_TRUE(peers[0].is_camera_on);
  EXPECT_EQ(roster.active_since.at(std::string(kChannel)), 5000);

  bench.apply("seat.source", seat(kAda, R"(,"source":"screen","on":true)"));
  EXPECT_TRUE(peers[0].is_streaming);
  bench.apply("seat.source", seat(kAda, R"(,"source":"screen","on":false)"));
  EXPECT_FALSE(peers[0].is_streaming);
  bench.changes();
  bench.apply("seat.source", seat(kAda, R"(,"source":"hologram","on":true)"));
  EXPECT_TRUE(bench.changes().empty());

  bench.apply("seat.gone", seat(kAda, R"(,"since":7000000)"));
  EXPECT_EQ(roster.active_since.at(std::string(kChannel)), 7000);
  bench.apply("seat.gone", seat(kBob));
  EXPECT_FALSE(roster.peers.contains(kChannel));
  EXPECT_FALSE(roster.active_since.contains(kChannel));

  // A channel whose list is unknown still takes the time.
  bench.changes();
  bench.apply("seat.gone",
              fmt::format(R"({{"channel":"{}","user":"{}","since":9000}})", kOtherChannel, kAda));
  EXPECT_EQ(roster.active_since.at(std::string(kOtherChannel)), 9);
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"voice_roster"});

  bench.state().channels.gone_at.insert_or_assign(std::string(kOtherChannel), 1);
  bench.apply("seat", fmt::format(R"({{"channel":"{}","user":"{}"}})", kOtherChannel, kAda));
  EXPECT_TRUE(bench.changes().empty());
}

std::string invite(std::string_view channel, std::string_view invitee, std::int64_t expires,
                   std::string_view rest = "") {
  return fmt::format(R"({{"channel":"{}","invitee":"{}","inviter":"{}","expires":{},
      "inviterName":"Ada","channelName":"Lounge"{}}})",
                     channel, invitee, kAda, expires, rest);
}

TEST(InviteEvents, NewerInvitationReplacesAndOnlyTheInviteeRings) {
  EventBench bench;
  bench.apply("invite", invite(kChannel, kBob, 1000000));
  bench.apply("invite", invite(kChannel, uuid(3), 1000000));
  bench.apply("invite", invite(kChannel, kBob, 2000000));
  const auto& list = bench.state().voice_roster.invites.at(std::string(kChannel));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].invitee_id, kBob);
  EXPECT_EQ(list[1].expires_at_ms, 2000);
  EXPECT_FALSE(bench.state().app.pending_voice_invite);
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"voice_roster"});
}

TEST(InviteEvents, UserRingsOncePerChannelUnlessParked) {
  EventBench bench;
  bench.add_server(kServer);
  bench.apply("invite", invite(kChannel, kMe, 1000000, fmt::format(R"(,"server":"{}")", kServer)));
  auto& ringing = bench.state().app.pending_voice_invite;
  ASSERT_TRUE(ringing);
  EXPECT_EQ(ringing->server_id, kServer);
  EXPECT_FALSE(ringing->server_icon_url) << "a server without an icon gives none";
  auto toasts = bench.toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].kind, static_cast<std::uint8_t>(ToastKind::ring));
  EXPECT_EQ(toasts[0].text, "Lounge");

  bench.apply("invite", invite(kChannel, kMe, 1000000));
  EXPECT_TRUE(bench.toasts().empty()) << "the same channel does not ring again";
  bench.apply("invite", invite(kOtherChannel, kMe, 1000000));
  EXPECT_EQ(ringing->channel_id, kOtherChannel);
  EXPECT_FALSE(ringing->server_id);
  EXPECT_EQ(bench.toasts().size(), 1u);

  bench.view().holding = true;
  bench.apply("invite", invite(uuid(9), kMe, 3000000));
  EXPECT_EQ(bench.view().held.at(uuid(9)).deadline_ms, 3000);
  EXPECT_EQ(ringing->channel_id, kOtherChannel);
  const auto names = bench.change_names();
  EXPECT_EQ(names, std::vector<std::string>{"voice_roster"});
}

TEST(InviteEvents, GoneEndsTheRingOfItsChannelOnly) {
  EventBench bench;
  bench.apply("invite", invite(kChannel, kMe, 1000000));
  bench.view().held[std::string(kOtherChannel)] = line::HeldInvitation{};
  bench.changes();
  const auto gone = [&](std::string_view channel) {
    bench.apply("invite.gone",
                fmt::format(R"({{"channel":"{}","invitee":"{}","why":"declined"}})", channel, kMe));
  };
  gone(kOtherChannel);
  EXPECT_TRUE(bench.view().held.empty());
  EXPECT_TRUE(bench.state().app.pending_voice_invite);
  EXPECT_TRUE(bench.changes().empty());
  gone(kChannel);
  EXPECT_FALSE(bench.state().app.pending_voice_invite);
  EXPECT_FALSE(bench.state().voice_roster.invites.contains(kChannel));
  EXPECT_EQ(bench.change_names(), (std::vector<std::string>{"voice_roster", "app"}));
}

TEST(CallEvents, VoiceOutAndCallMovedPushOnlyForTheUsersCall) {
  EventBench bench;
  State& state = bench.state();
  const auto push = [&](auto apply) {
    FollowUps follow_ups;
    apply(follow_ups);
    return follow_ups;
  };
  const auto out = [&](std::optional<std::string_view> channel) {
    return push([&](FollowUps& f) {
      line::VoiceOut record;
      if (channel) record.channel = *base::Uuid::parse(*channel);
      apply_voice_out(state, f, record);
    });
  };
  EXPECT_EQ(out(std::nullopt), FollowUps{LeaveVoice{}}) << "no channel leaves whatever call";
  state.voice.active_voice_channel_id = std::string(kChannel);
  EXPECT_TRUE(out(kOtherChannel).empty());
  EXPECT_EQ(out(kChannel), FollowUps{LeaveVoice{}});

  const auto moved = [&](std::string_view from) {
    return push([&](FollowUps& f) {
      apply_call_moved(state, f,
                       line::CallMoved{*base::Uuid::parse(from), *base::Uuid::parse(kDm)});
    });
  };
  state.nav.active_server_id = std::string(kServer);
  state.nav.active_channel_id = std::string(kChannel);
  EXPECT_EQ(moved(kChannel), FollowUps{MoveCall{std::string(kDm)}});
  EXPECT_TRUE(moved(kOtherChannel).empty());
}

TEST(CallEvents, VoiceMovedCarriesTheWholeSeat) {
  FollowUps follow_ups;
  auto event = line::Event::from_text(
      "voice.moved", fmt::format(R"({{"client":"desk","seat":{{"channel":"{}","region":"eu",
          "endpoint":"node.example","token":"t","cause":"moved","movedBy":"{}",
          "peers":[{{"user":"{}","muted":true}}]}}}})",
                                 kChannel, kAda, kBob));
  ASSERT_TRUE(event);
  apply_voice_moved(follow_ups, std::move(*std::get_if<line::VoiceMoved>(&event->kind)));
  ASSERT_EQ(follow_ups.size(), 1u);
  const auto& step = std::get<PushSeat>(follow_ups[0]);
  EXPECT_EQ(step.client, "desk");
  EXPECT_EQ(step.seat.endpoint, "node.example");
  ASSERT_EQ(step.seat.peers.size(), 1u);
  EXPECT_TRUE(step.seat.peers[0].muted);
}

TEST(CallEvents, UpdatesCountUpWithOnePendingChange) {
  EventBench bench;
  bench.apply("update", R"({"version":"1"})");
  bench.apply("update", R"({"version":"2"})");
  EXPECT_EQ(bench.state().app.update_announced, 2u);
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"app"});
}

}  // namespace
}  // namespace tivak::core
