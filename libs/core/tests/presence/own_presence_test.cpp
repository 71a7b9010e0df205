#include <gtest/gtest.h>

#include "core/presence/own_presence.hpp"
#include "core/state/state.hpp"
#include "presence/core_fixture.hpp"

namespace tivak::core {
namespace {

using testing::LoneActor;
using testing::RunningCore;

TEST(OwnPresence, CodeFromSwitchesIdleAndSpeech) {
  const std::int64_t now = 1'000'000'000;
  struct Case {
    bool invisible, dnd;
    std::int64_t idle;
    std::optional<std::int64_t> spoke_ago;
    PresenceCode code;
  };
  const std::vector<Case> cases = {
      {true, true, 0, {}, kPresenceInvisible},         {false, true, 900000, {}, kPresenceDnd},
      {false, false, 300000, {}, kPresenceAway},       {false, false, 299999, {}, kPresenceOnline},
      {false, false, 400000, 100000, kPresenceOnline},  // spoke in voice lately
      {false, false, 400000, 300000, kPresenceAway},
  };
  for (const auto& c : cases) {
    Settings settings;
    settings.invisible = c.invisible;
    settings.do_not_disturb = c.dnd;
    OwnPresence presence;
    presence.idle_ms = c.idle;
    if (c.spoke_ago) presence.last_spoke_at = now - *c.spoke_ago;
    EXPECT_EQ(own_presence_code(settings, presence, now), c.code) << c.idle;
  }
}

TEST(OwnPresence, SentWhenChangedOrForcedAndShownOnTheOwnEntry) {
  LoneActor lone;
  State& state = lone.state();
  state.auth.user_id = "me";
  state.profiles.put(KnownPerson::make("me", "Me", {}, {}, {}, {}));

  send_own_presence(lone.actor, state, false, lone.now());
  EXPECT_EQ(lone.line.take_texts(),
            (std::vector<std::string>{R"(presence {"presence":"online"})"}));
  EXPECT_EQ(state.profiles.find("me")->presence, kPresenceOnline);
  EXPECT_EQ(lone.changes(), (std::vector<Change>{Change::about(ChangeKind::presence, "me")}));

  // Nobody acknowledged it (no client to wait with): an unforced evaluation sends it again.
  send_own_presence(lone.actor, state, false, lone.now());
  EXPECT_EQ(lone.line.take().size(), 1u);
  EXPECT_TRUE(lone.changes().empty()) << "the entry already shows it";

  state.presence.sent = kPresenceOnline;  // acknowledged
  send_own_presence(lone.actor, state, false, lone.now());
  EXPECT_TRUE(lone.line.take().empty());
  send_own_presence(lone.actor, state, true, lone.now());
  EXPECT_EQ(lone.line.take().size(), 1u) << "forced: sent whatever the result";

  state.settings.invisible = true;
  state.settings.do_not_disturb = true;
  send_own_presence(lone.actor, state, false, lone.now());
  EXPECT_EQ(lone.line.take_texts(),
            (std::vector<std::string>{R"(presence {"presence":"invisible"})"}));
}

TEST(OwnPresence, ActivityClearedOncePerConnectionAndSentWheneverSet) {
  LoneActor lone;
  State& state = lone.state();
  state.app.stale = true;
  reannounce(lone.actor, state, lone.now());
  EXPECT_FALSE(state.app.stale);
  EXPECT_EQ(lone.line.take_texts(),
            (std::vector<std::string>{R"(presence {"presence":"online"})", "activity {}"}));
  EXPECT_EQ(lone.changes(), (std::vector<Change>{Change::plain(ChangeKind::app)}));

  send_own_activity(lone.actor, state, false);
  EXPECT_TRUE(lone.line.take().empty()) << "the line knows there is none";

  state.presence.activity = R"({"kind":"words","text":"hi"})";
  send_own_activity(lone.actor, state, false);
  send_own_activity(lone.actor, state, false);
  EXPECT_EQ(lone.line.take_texts(),
            (std::vector<std::string>(
                2, R"(activity {"activity":"{\"kind\":\"words\",\"text\":\"hi\"}"})")));

  state.presence.activity.reset();
  send_own_activity(lone.actor, state, false);
  send_own_activity(lone.actor, state, false);
  EXPECT_EQ(lone.line.take_texts(), (std::vector<std::string>{"activity {}"}));
}

TEST(OwnPresence, OnlyAnAcknowledgedPresenceCountsAsSent) {
  RunningCore core;
  core.line.answer_with(line::CallError{});
  core.on_actor([](Actor& actor, State& state) {
    state.presence.idle_ms = 400000;
    send_own_presence(actor, state, false, actor.clocks().wall_ms());
  });
  EXPECT_EQ(core.line.take_texts(), (std::vector<std::string>{R"(presence {"presence":"away"})"}));

  // Refused: `sent` stays, so the next unforced evaluation sends again; acknowledged, it sticks.
  core.line.answer_with(line::ServerAnswer{});
  core.on_actor([](Actor& actor, State& state) {
    send_own_presence(actor, state, false, actor.clocks().wall_ms());
  });
  EXPECT_EQ(core.line.take().size(), 1u);
  EXPECT_TRUE(
      core.eventually([](const State& state) { return state.presence.sent == kPresenceAway; }));
  core.on_actor([](Actor& actor, State& state) {
    send_own_presence(actor, state, false, actor.clocks().wall_ms());
  });
  EXPECT_TRUE(core.line.take().empty());

  // An answer for a session that ended meanwhile is not recorded.
  core.line.answer_with(line::LocalFailure{line::kLostLine});
  core.on_actor([](Actor& actor, State& state) {
    state.presence.idle_ms = 0;
    send_own_presence(actor, state, false, actor.clocks().wall_ms());
  });
  EXPECT_EQ(core.line.take().size(), 1u);
  auto answer = runtime::make_channel<line::CallOutcome>();
  answer.first.send(line::ServerAnswer{});
  const Client client = *core.client;
  core.rt.block_on([&]() -> boost::asio::awaitable<void> {
    co_await presence_task(client, std::move(answer.second), kPresenceDnd, 41);
  });
  EXPECT_EQ(core.on_actor([](Actor&, State& state) { return state.presence.sent; }), kPresenceAway);
}

}  // namespace
}  // namespace tivak::core
