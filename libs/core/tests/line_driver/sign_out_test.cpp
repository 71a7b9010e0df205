// Signing out: the claim once per epoch, the line's reset, the state's kept members, and the
// user's sign-out end to end.

#include "core/line/driver/sign_out.hpp"
#include "core/line/driver/line_requests.hpp"
#include "line_driver/driver_fixture.hpp"

namespace tivak::core::testing {
namespace {

using LA = line::LineAction;

TEST(ActorSignOut, ClaimIsOncePerEpochAndOnlyWhileSignedIn) {
  struct Case {
    const char* name;
    bool signed_in;
    bool already;
    std::uint64_t epoch;
    bool claimed;
  };
  const Case cases[] = {
      {"current epoch", true, false, 4, true},
      {"a second claim", true, true, 4, false},
      {"an older epoch", true, false, 3, false},
      {"signed out", false, false, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State state;
    if (c.signed_in) state.auth.user_id = "u1";
    state.app.session_epoch = 4;
    state.app.signing_out = c.already;
    EXPECT_EQ(claim_sign_out(state, c.epoch), c.claimed);
    EXPECT_EQ(state.app.signing_out, c.already || (c.signed_in && c.epoch == 4));
  }
}

TEST(ActorSignOut, FreshStateKeepsItsMembersAndRecordsTheTenChanges) {
  State state;
  state.auth.user_id = "u1";
  state.settings.invisible = true;
  state.dm_categories.collapsed.push_back("me");
  state.profiles.masked_name = "Hidden";
  StagedClip staged;
  staged.path = "/clips/a.mp4";
  state.clips.staged.push_back(staged);
  state.clips.dir = "/clips";
  state.clips.staged_nudge_dismissed_at = 77;
  state.app.focused = true;
  state.app.shown = true;
  state.app.nearest_region = "eu";
  state.app.session_epoch = 2;
  state.app.signing_out = true;
  state.prompts.push_back(Prompt::capture_fault());
  state.unread.counts["c1"] = 3;
  state.record(Change::about(ChangeKind::messages, "c1"));

  reset_state_for_sign_out(state);
  EXPECT_FALSE(state.auth.signed_in());
  EXPECT_TRUE(state.settings.invisible);
  EXPECT_EQ(state.dm_categories.collapsed, (std::vector<std::string>{"me"}));
  EXPECT_EQ(state.profiles.masked_name, "Hidden");
  ASSERT_EQ(state.clips.staged.size(), 1u);
  EXPECT_EQ(state.clips.dir, "/clips");
  EXPECT_EQ(state.clips.staged_nudge_dismissed_at, 77);
  EXPECT_TRUE(state.app.focused);
  EXPECT_TRUE(state.app.shown);
  EXPECT_EQ(state.app.nearest_region, "eu");
  EXPECT_EQ(state.app.session_epoch, 3u);
  EXPECT_FALSE(state.app.signing_out);
  EXPECT_EQ(state.prompts.size(), 1u);
  EXPECT_TRUE(state.unread.counts.empty());
  std::vector<ChangeKind> kinds;
  for (const auto& change : state.changes)
    kinds.push_back(change.kind());
  EXPECT_EQ(kinds, (std::vector<ChangeKind>{ChangeKind::auth, ChangeKind::servers, ChangeKind::nav,
                                            ChangeKind::unread, ChangeKind::dms, ChangeKind::social,
                                            ChangeKind::inbox, ChangeKind::voice_roster,
                                            ChangeKind::voice, ChangeKind::app}));
}

TEST(ActorSignOut, UserSignOutStopsTheLineAndGivesUpItsRequests) {
  LineFixture f;
  f.start_up();
  // A request written but not answered yet, then the sign-out in the same turn.
  const auto outcome = f.on_actor([](Actor& actor, State& state) {
    std::optional<line::CallOutcome> seen;
    line::line_request_then(actor, state, "react", base::json::Value::object(),
                            [&seen](Actor&, State&, line::CallOutcome o) { seen = o; });
    reset_line(actor, state);
    return seen;
  });
  EXPECT_EQ(outcome, line::CallOutcome{line::LocalFailure{line::kStopped}});
  EXPECT_EQ(f.client().shared()->line_status.get(), 0);
  f.on_actor([](Actor& actor, State&) {
    EXPECT_TRUE(actor.line().conns.empty());
    EXPECT_TRUE(actor.line().pending.empty());
    EXPECT_TRUE(actor.line().armed.empty());
    EXPECT_TRUE(actor.timers().empty());
    EXPECT_EQ(actor.line().machine.status, line::LineStatus::off);
    EXPECT_FALSE(actor.line().machine.down_reason);
    EXPECT_TRUE(actor.line().first_connect_due);
  });

  // The user's own sign-out on a fresh line: the API client forgets the session, the state
  // moves to the next epoch, and a new sign-in starts the line again.
  const auto first_ups = f.log.count<LA::Up>();
  f.runtime().block_on([&]() { return start_line(f.client()); });
  ASSERT_TRUE(f.wait_for([&] { return f.log.count<LA::Up>() == first_ups + 1; }));
  f.runtime().block_on([&]() { return sign_out(f.client()); });
  EXPECT_EQ(f.rest->sign_outs.load(), 1);
  EXPECT_EQ(f.on_actor([](Actor&, State& state) { return state.app.session_epoch; }), 1u);
  EXPECT_EQ(f.client().shared()->line_status.get(), 0);
  // A second sign-out of the old epoch changes nothing.
  f.runtime().block_on([&]() { return sign_out(f.client()); });
  EXPECT_EQ(f.rest->sign_outs.load(), 1);
  const auto ups = f.log.count<LA::Up>();
  f.on_actor([](Actor&, State& state) { state.auth.user_id = "u1"; });
  f.runtime().block_on([&]() { return start_line(f.client()); });
  ASSERT_TRUE(f.wait_for([&] { return f.log.count<LA::Up>() == ups + 1; }));
}

}  // namespace
}  // namespace tivak::core::testing
