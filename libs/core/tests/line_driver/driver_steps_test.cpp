// Single driver steps on a core without a service: status and outage bookkeeping, the stored
// gateway, held invitations, answers nobody waits for; and the sign-in answer.

#include "core/line/driver/line_driver.hpp"
#include "core/line/driver/sign_in_answer.hpp"
#include "line_driver/driver_fixture.hpp"

namespace tivak::core::testing {
namespace {

using LA = line::LineAction;

CallPrompt prompt(std::string channel_id, std::string channel_name) {
  CallPrompt prompt;
  prompt.channel_id = std::move(channel_id);
  prompt.channel_name = std::move(channel_name);
  return prompt;
}

class ActorLineSteps : public ::testing::Test {
 protected:
  ActorLineSteps() {
    CoreOptions options;
    options.api_base = "https://api.example.com";
    options.clocks = clocks;
    client.emplace(launch(runtime.handle(), nullptr, State{}, std::nullopt, std::nullopt, options));
  }
  template <class F>
  auto on_actor(F fn) {
    return runtime.block_on(
        [this, fn = std::move(fn)]() mutable { return client->request(std::move(fn)); });
  }
  // Performs the steps and answers the changes they recorded.
  std::vector<ChangeKind> perform(std::vector<LA> steps) {
    return on_actor([steps = std::move(steps)](Actor& actor, State& state) mutable {
      state.changes.clear();
      for (auto& step : steps)
        line::perform(actor, state, std::move(step), actor.clocks().wall_ms());
      std::vector<ChangeKind> kinds;
      for (const auto& change : state.changes)
        kinds.push_back(change.kind());
      return kinds;
    });
  }

  TestRuntime runtime;
  std::shared_ptr<TestClocks> clocks = std::make_shared<TestClocks>();
  std::optional<Client> client;
};

TEST_F(ActorLineSteps, StatusKeepsTheOutageAndTheWatchedCell) {
  perform({LA{LA::Status{line::LineStatus::down}}});
  const std::int64_t first_down = clocks->wall_ms();
  clocks->advance(700);
  perform({LA{LA::Status{line::LineStatus::down}}});
  EXPECT_EQ(on_actor([](Actor& actor, State&) { return actor.line().down_since; }), first_down);
  EXPECT_EQ(client->shared()->line_status.get(), 3);
  EXPECT_EQ(perform({LA{LA::Status{line::LineStatus::up}}}), (std::vector{ChangeKind::line}));
  EXPECT_FALSE(on_actor([](Actor& actor, State&) { return actor.line().down_since; }));
  EXPECT_EQ(client->shared()->line_status.get(), 2);
  // Off forgets an outage.
  perform({LA{LA::Status{line::LineStatus::down}}, LA{LA::Status{line::LineStatus::off}}});
  EXPECT_FALSE(on_actor([](Actor& actor, State&) { return actor.line().down_since; }));
}

TEST_F(ActorLineSteps, ReadyKeepsOnlyGatewaysOfTheServiceSite) {
  struct Case {
    std::optional<std::string> offered;
    std::optional<std::string> stored;  // after the ready
    std::vector<ChangeKind> changes;
  };
  const std::vector<Case> cases = {
      {"https://gw2.example.com/ws", "https://gw2.example.com/ws", {ChangeKind::settings}},
      {"https://gw2.example.com/ws", "https://gw2.example.com/ws", {}},  // the same again
      {"https://evil.test/ws", std::nullopt, {ChangeKind::settings}},    // another site
      {"https://gw3.example.com/ws", "https://gw3.example.com/ws", {ChangeKind::settings}},
      {"http://gw3.example.com/ws", std::nullopt, {ChangeKind::settings}},  // another scheme
      {std::nullopt, std::nullopt, {}},  // none named, none stored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offered.value_or("none"));
    EXPECT_EQ(perform({LA{LA::Ready{c.offered, "https://media.example.com"}}}), c.changes);
    EXPECT_EQ(on_actor([](Actor& actor, State&) { return actor.gateway(); }), c.stored);
  }
}

TEST_F(ActorLineSteps, ReleaseShowsLiveHeldInvitationsInChannelOrder) {
  const std::int64_t now = clocks->wall_ms();
  const auto rung = on_actor([now](Actor& actor, State& state) {
    auto& held = actor.line().view.held;
    held["c3"] = line::HeldInvitation{now + 5000, prompt("c3", "three")};
    held["c1"] = line::HeldInvitation{now, prompt("c1", "one")};  // ran out
    held["c2"] = line::HeldInvitation{now + 5000, prompt("c2", "two")};
    actor.line().view.holding = true;
    state.changes.clear();
    line::perform(actor, state, LA{LA::Release{}}, now);
    EXPECT_FALSE(actor.line().view.holding);
    EXPECT_TRUE(actor.line().view.held.empty());
    std::vector<std::string> channels;
    for (const auto& change : state.changes) {
      if (const auto* toast = change.toast_content()) channels.push_back(toast->channel.value());
    }
    return channels;
  });
  EXPECT_EQ(rung, (std::vector<std::string>{"c2", "c3"}));
}

TEST_F(ActorLineSteps, AnswersNobodyWaitsForAreDropped) {
  EXPECT_EQ(perform({LA{LA::Answer{42, line::LocalFailure{line::kLostLine}}}}),
            std::vector<ChangeKind>{});
  // Sends and closes to connections that are not open do nothing.
  EXPECT_EQ(perform({LA{LA::Send{9, "x"}}, LA{LA::Close{9, 1000}}}), std::vector<ChangeKind>{});
}

TEST(ActorSignInAnswer, NamesGenerationsRevisionsAndStamps) {
  State state;
  api::AuthResponse answer;
  answer.user_id = "u1";
  answer.username = "ana";
  answer.token = "t1";
  answer.avatar_url = "https://cdn/a.png?size=64";
  apply_auth(state, answer);
  EXPECT_EQ(state.auth.nickname, "ana");
  EXPECT_EQ(state.auth.access_token, "t1");
  EXPECT_EQ(state.auth.avatar_url, "https://cdn/a.png?size=64");  // no stamp held: as it came
  EXPECT_EQ(state.profiles.self_user_id, "u1");
  ASSERT_NE(state.profiles.find("u1"), nullptr);
  EXPECT_EQ(state.profiles.find("u1")->nickname, "ana");

  // The same answer again: one generation, two revisions, one "auth" change.
  apply_auth(state, answer);
  EXPECT_EQ(state.auth.sign_in_generation, 0u);
  EXPECT_EQ(state.auth.profile_revision, 2u);
  EXPECT_EQ(state.changes.size(), 1u);

  answer.user_id = "u2";
  answer.nickname = "";
  answer.token = "";
  state.avatars.by_user["u2"] = 9;
  apply_auth(state, answer);
  EXPECT_EQ(state.auth.sign_in_generation, 1u);
  EXPECT_EQ(state.auth.nickname, "");  // present, even empty
  EXPECT_FALSE(state.auth.access_token);
  EXPECT_EQ(state.auth.avatar_url, "https://cdn/a.png?v=9");

  answer.nickname.reset();
  answer.username.clear();
  apply_auth(state, answer);
  EXPECT_FALSE(state.auth.nickname);
}

}  // namespace
}  // namespace tivak::core::testing
