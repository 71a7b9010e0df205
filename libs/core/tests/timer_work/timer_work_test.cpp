#include <gtest/gtest.h>

#include <algorithm>

#include "core/actor/timer_work.hpp"
#include "core/state/state.hpp"
#include "presence/core_fixture.hpp"

namespace tivak::core {
namespace {

using testing::LoneActor;
using Kind = TimerKey::Kind;

constexpr std::string_view kChannel = "6f1c1a52-0000-4000-8000-000000000001";
constexpr std::string_view kUserA = "6f1c1a52-0000-4000-8000-0000000000a1";
constexpr std::string_view kUserB = "6f1c1a52-0000-4000-8000-0000000000b2";

void fire(LoneActor& lone, Kind kind, std::string id = {}) {
  run_timer_work(lone.actor, lone.state(), TimerKey::about(kind, std::move(id)), lone.now());
}

std::vector<std::string> ids_of(const std::vector<Change>& changes) {
  std::vector<std::string> ids;
  for (const auto& c : changes)
    ids.push_back(std::string(change_name(c.kind())) + ":" + c.id());
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(TimerWork, TypingAndInvitationSweepsRearmWhileAnythingRemains) {
  LoneActor lone;
  State& state = lone.state();
  const auto now = lone.now();
  state.typing.typers["c1"] = {{"u1", now}, {"u2", now + 500}};
  state.typing.typers["c2"] = {{"u3", now - 1}};
  state.typing.typers["c3"] = {{"u4", now + 5000}};
  fire(lone, Kind::typing_sweep);
  EXPECT_EQ(ids_of(lone.changes()), (std::vector<std::string>{"typing:c1", "typing:c2"}));
  EXPECT_FALSE(state.typing.typers.contains("c2"));
  EXPECT_EQ(lone.actor.timers().deadline(TimerKey::of(Kind::typing_sweep)), now + 1000);

  state.typing.typers.erase("c3");
  lone.clocks->advance(1000);
  fire(lone, Kind::typing_sweep);
  EXPECT_TRUE(state.typing.typers.empty());
  EXPECT_EQ(ids_of(lone.changes()), (std::vector<std::string>{"typing:c1"}));
  lone.actor.timers().remove(TimerKey::of(Kind::typing_sweep));
  fire(lone, Kind::typing_sweep);
  EXPECT_FALSE(lone.actor.timers().contains(TimerKey::of(Kind::typing_sweep)));
  EXPECT_TRUE(lone.changes().empty()) << "nothing expired, nothing recorded";

  const auto invitation = [](std::string invitee, std::int64_t expires) {
    VoiceChannelInvitee i;
    i.invitee_id = std::move(invitee);
    i.expires_at_ms = expires;
    return i;
  };
  const auto later = lone.now();
  state.voice_roster.invites["v1"] = {invitation("a", later), invitation("b", later + 1)};
  state.voice_roster.invites["v2"] = {invitation("c", later - 10)};
  fire(lone, Kind::invite_sweep);
  EXPECT_EQ(lone.changes(), (std::vector<Change>{Change::plain(ChangeKind::voice_roster)}));
  EXPECT_EQ(state.voice_roster.invites.size(), 1u);
  EXPECT_EQ(state.voice_roster.invites["v1"].size(), 1u);
  EXPECT_EQ(lone.actor.timers().deadline(TimerKey::of(Kind::invite_sweep)), later + 5000);
}

struct ToastSetup {
  LoneActor lone;
  State& state = lone.state();

  ToastSetup() {
    ServerRecord server;
    server.id = "s1";
    server.name = "Guild";
    state.servers.list.push_back(server);
    for (const char* id : {"c1", "c2", "c3"}) {
      ChannelRecord channel;
      channel.id = id;
      channel.name = std::string("name-") + id;
      state.channels.by_server["s1"].push_back(channel);
      state.unread.counts[id] = 1;
    }
    state.profiles.put(KnownPerson::make("ann", "Ann", "ann.png", {}, {}, {}));
  }
  void queue(std::string channel, std::optional<std::string> title = {}) {
    PendingUnreadToast toast;
    toast.channel = std::move(channel);
    toast.channel_name = std::move(title);
    toast.author_id = "ann";
    toast.author_name = "Ann";
    toast.text = "hello " + toast.channel;
    toast.said = ToastChange::Tag{2, 7};
    state.session.pending_unread_toasts["s1"].push_back(std::move(toast));
  }
  std::optional<ToastChange> fold() {
    fire(lone, Kind::server_toasts, "s1");
    EXPECT_FALSE(state.session.pending_unread_toasts.contains("s1"));
    const auto changes = lone.changes();
    if (changes.empty()) return std::nullopt;
    EXPECT_EQ(changes.size(), 1u);
    return *changes.front().toast_content();
  }
};

TEST(TimerWork, ServerToastsFoldPerServer) {
  {
    ToastSetup t;
    t.queue("c1");
    t.queue("c2", "Custom");
    t.queue("c3");
    const auto toast = t.fold();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->kind, kToastFoldedMarks);
    EXPECT_EQ(toast->names, (std::vector<std::string>{"name-c1", "Custom"}));
    EXPECT_EQ(toast->count, 1u);
    EXPECT_EQ(toast->channel, "c1");
    EXPECT_EQ(toast->author, "Ann");
    EXPECT_EQ(toast->icon, "ann.png") << "no server icon: the first author's avatar";
    EXPECT_FALSE(toast->text || toast->tag);
  }
  {
    ToastSetup t;  // two of the three were read meanwhile; the server has an icon
    t.state.servers.list.front().icon_url = "guild.png";
    t.queue("c1");
    t.queue("c2");
    t.queue("c3");
    t.state.unread.counts.erase("c1");
    t.state.unread.counts["c2"] = 0;
    const auto toast = t.fold();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->kind, kToastServerMessage);
    EXPECT_EQ(toast->channel, "c3");
    EXPECT_EQ(toast->names, (std::vector<std::string>{"name-c3"}));
    EXPECT_EQ(toast->text, "hello c3");
    EXPECT_EQ(toast->tag, (ToastChange::Tag{2, 7}));
    EXPECT_EQ(toast->icon, "guild.png");
    EXPECT_EQ(toast->server, "s1");
    EXPECT_FALSE(toast->count);
  }
  {
    ToastSetup t;  // no channel list for the server: the active list, then the server's name
    t.state.channels.by_server.clear();
    t.state.unread.counts["c9"] = 1;
    t.queue("c9");
    EXPECT_EQ(t.fold()->names, (std::vector<std::string>{"Guild"}));
    t.state.nav.active_server_id = "s1";
    ChannelRecord open;
    open.id = "c9";
    open.name = "open-c9";
    t.state.channels.open.push_back(open);
    t.queue("c9");
    EXPECT_EQ(t.fold()->names, (std::vector<std::string>{"open-c9"}));
  }
  {
    ToastSetup t;  // everything read: no toast
    t.queue("c1");
    t.state.unread.counts.clear();
    EXPECT_FALSE(t.fold());
    EXPECT_FALSE(t.fold()) << "nothing pending";
  }
}

TEST(TimerWork, RingEndCancelsOutgoingAndReportsIncomingMissed) {
  const auto invitee = [](std::string_view id) {
    VoiceChannelInvitee i;
    i.invitee_id = std::string(id);
    return i;
  };
  {
    LoneActor lone;
    State& state = lone.state();
    state.app.ring.emplace();
    state.app.ring->role = Ring::Role::sender;
    state.app.ring->channel_id = std::string(kChannel);
    state.voice_roster.invites[std::string(kChannel)] = {invitee(kUserA), invitee("not-a-uuid"),
                                                         invitee(kUserB)};
    fire(lone, Kind::ring_end);
    EXPECT_TRUE(state.app.ring_timed_out);
    EXPECT_EQ(lone.changes(), (std::vector<Change>{Change::plain(ChangeKind::app)}));
    const auto sent = lone.line.take_texts();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0],
              fmt::format(R"(invite.cancel {{"user":"{}","channel":"{}"}})", kUserA, kChannel));
    EXPECT_EQ(sent[1],
              fmt::format(R"(invite.cancel {{"user":"{}","channel":"{}"}})", kUserB, kChannel));
  }
  {
    LoneActor lone;  // incoming, already answered: nothing sent, still recorded
    State& state = lone.state();
    state.app.ring.emplace();
    state.app.ring->channel_id = std::string(kChannel);
    fire(lone, Kind::ring_end);
    EXPECT_TRUE(lone.line.take().empty());
    EXPECT_EQ(lone.changes(), (std::vector<Change>{Change::plain(ChangeKind::app)}));

    CallPrompt offered;
    offered.channel_id = std::string(kChannel);
    state.app.pending_voice_invite = offered;
    lone.actor.line().view.held[std::string(kChannel)] = {};
    fire(lone, Kind::ring_end);
    EXPECT_FALSE(state.app.pending_voice_invite);
    EXPECT_TRUE(lone.actor.line().view.held.empty());
    EXPECT_EQ(
        lone.line.take_texts(),
        (std::vector<std::string>{fmt::format(R"(invite.missed {{"channel":"{}"}})", kChannel)}));
  }
  {
    LoneActor lone;  // no ring: nothing at all
    fire(lone, Kind::ring_end);
    EXPECT_FALSE(lone.state().app.ring_timed_out);
    EXPECT_TRUE(lone.changes().empty());
  }
}

TEST(TimerWork, WithoutAClientTasksAreDroppedButThePresenceTickGoesOn) {
  LoneActor lone;
  State& state = lone.state();
  state.session.pending_members["s1"] = {"u1", "u2"};
  fire(lone, Kind::member_fetch, "s1");
  EXPECT_FALSE(state.session.pending_members.contains("s1"));

  state.presence.sent = kPresenceOnline;
  fire(lone, Kind::presence_tick);
  EXPECT_EQ(lone.line.take_texts(),
            (std::vector<std::string>{R"(presence {"presence":"online"})"}));
  EXPECT_EQ(lone.actor.timers().deadline(TimerKey::of(Kind::presence_tick)), lone.now() + 30000);
}

TEST(TimerWork, ReadMarkTimerSendsTheWaitingMarkOnce) {
  LoneActor lone;
  auto& line = lone.actor.line();
  const TimerKey key = TimerKey::about(Kind::read_mark, "c1");
  line.pending_read_marks["c1"] = "m9";
  lone.actor.timers().set(key, lone.now() + 5000);  // set again meanwhile
  fire(lone, Kind::read_mark, "c1");
  EXPECT_FALSE(lone.actor.timers().contains(key));
  EXPECT_FALSE(line.pending_read_marks.contains("c1"));
  EXPECT_EQ(line.read_stamps["c1"], lone.now());
  line.read_stamps.clear();
  fire(lone, Kind::read_mark, "c1");
  EXPECT_TRUE(line.read_stamps.empty()) << "nothing waiting, nothing sent";
}

TEST(TimerWork, ApiErrorDebugForm) {
  api::ApiError status{api::ApiError::Status{503, "net.voice.afk", "POST /api/voice/afk", {}}};
  EXPECT_EQ(
      api_error_debug(status),
      R"(Status { status: 503, call: Some("net.voice.afk"), request: "POST /api/voice/afk", over: None })");
  EXPECT_EQ(api_error_debug({api::ApiError::Offline{}}), "Offline");
  EXPECT_EQ(api_error_debug({api::ApiError::Decode{"bad"}}), R"(Decode("bad"))");
}

}  // namespace
}  // namespace tivak::core
