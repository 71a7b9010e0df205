// The line driver on a started core against the loopback service: ready, numbered events in
// order across drops with resume, and what each way of ending a connection leads to. The
// clocks move only when the tests move them.

#include <numeric>

#include "core/line/driver/line_requests.hpp"
#include "line_driver/driver_fixture.hpp"

namespace tivak::core::testing {
namespace {

using LA = line::LineAction;
using namespace std::chrono_literals;

std::uint8_t line_status(Client& client) {
  return client.shared()->line_status.get();
}

class ActorLineTransport : public ::testing::TestWithParam<bool> {};

TEST_P(ActorLineTransport, EventsStayInOrderAcrossDropsWithResume) {
  LineFixtureOptions options;
  options.tls = GetParam();
  LineFixture f(options);
  f.start_up();
  EXPECT_EQ(f.log.statuses(),
            (std::vector<line::LineStatus>{line::LineStatus::connecting, line::LineStatus::up}));
  EXPECT_EQ(line_status(f.client()), 2);
  EXPECT_EQ(f.on_actor([](Actor& actor, State&) { return actor.line().view.media; }),
            "https://media.test/");

  f.push_events(1, 3);
  ASSERT_TRUE(f.wait_for([&] { return f.log.delivered().size() == 3; }));
  const std::vector<harness::WsOutgoing> ends = {harness::WsOutgoing::drop(),
                                                 harness::WsOutgoing::close_without_code(),
                                                 harness::WsOutgoing::close(1000, "bye")};
  int next = 4;
  std::size_t lost = 0;
  for (const auto& end : ends) {
    f.line->end_all(end);
    ASSERT_TRUE(f.wait_for([&] { return f.log.count<LA::Lost>() > lost; }));
    ++lost;
    EXPECT_EQ(line_status(f.client()), 3);
    EXPECT_TRUE(f.on_actor([](Actor&, State& state) { return state.app.reconnecting; }));
    // Events keep coming while the line is down; the resumed ready replays them.
    f.push_events(next, next + 2);
    next += 3;
    ASSERT_TRUE(f.advance_until([&] { return f.log.count<LA::Reconnected>() == lost; }));
    EXPECT_EQ(f.on_actor([](Actor& actor, State&) { return actor.line().machine.resume_outcome; }),
              line::ResumeOutcome::resumed);
  }
  ASSERT_TRUE(f.wait_for([&] { return f.log.delivered().size() == 12; }));
  std::vector<int> expected(12);
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(f.log.delivered(), expected);
  EXPECT_EQ(f.line->resumes(), 3u);
  EXPECT_EQ(f.log.count<LA::Reload>(), 0u);
  EXPECT_EQ(line_status(f.client()), 2);
  EXPECT_FALSE(f.on_actor([](Actor&, State& state) { return state.app.reconnecting; }));
}

INSTANTIATE_TEST_SUITE_P(WsAndWss, ActorLineTransport, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "wss" : "ws"; });

TEST(ActorLineSession, GapReloadsAndRepeatsAreDropped) {
  LineFixture f;
  f.start_up();
  f.push_events(1, 2);
  f.line->repeat_last(1);
  f.line->skip(1);
  f.push_events(4, 4);
  ASSERT_TRUE(f.wait_for([&] { return f.log.delivered().size() == 3; }));
  EXPECT_EQ(f.log.delivered(), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(f.log.count<LA::Reload>(), 1u);
}

TEST(ActorLineSession, RefusedTokenIsRefreshedOnceThenBacksOff) {
  LineFixture f;
  f.start_up();
  f.service->expire_tokens();
  // The refreshed token is refused once more before a ready: that one backs off instead.
  f.line->on_next_hello({harness::HelloOutcome::Kind::close, 4401, "token"});
  f.line->end_all(harness::WsOutgoing::close(4401, "token"));
  ASSERT_TRUE(f.wait_for([&] { return f.log.count<LA::RefreshToken>() == 1; }));
  // The refresh opens a connection at once, without a back-off.
  ASSERT_TRUE(f.wait_for([&] { return f.log.count<LA::Connect>() == 2; }));
  ASSERT_TRUE(f.advance_until([&] { return f.log.count<LA::Reconnected>() == 1; }));
  EXPECT_EQ(f.rest->refreshes.load(), 1);
  EXPECT_EQ(f.log.count<LA::RefreshToken>(), 1u);
  EXPECT_EQ(f.log.count<LA::Connect>(), 3u);
}

TEST(ActorLineSession, RefusedRefreshEndsTheSession) {
  LineFixture f;
  f.start_up();
  f.rest->verdict_on_refresh = RefreshVerdict::refused;
  f.line->end_all(harness::WsOutgoing::close(4401, "token"));
  ASSERT_TRUE(f.wait_for([&] { return f.rest->sign_outs.load() == 1; }));
  EXPECT_EQ(f.log.all<LA::Down>().back().reason, line::DownReason::session_over);
}

TEST(ActorLineSession, SessionOverSignsOutOnce) {
  LineFixture f;
  f.start_up();
  f.line->end_all(harness::WsOutgoing::close(4403, ""));
  ASSERT_TRUE(f.wait_for([&] { return f.rest->sign_outs.load() == 1; }));
  ASSERT_TRUE(f.wait_for([&] {
    return f.on_actor([](Actor&, State& state) { return state.app.session_epoch; }) == 1;
  }));
  EXPECT_FALSE(f.on_actor([](Actor&, State& state) { return state.auth.signed_in(); }));
  EXPECT_EQ(line_status(f.client()), 0);
  const auto connects = f.log.count<LA::Connect>();
  f.advance(5000);
  f.advance(60000);
  EXPECT_EQ(f.log.count<LA::Connect>(), connects);
  EXPECT_EQ(f.rest->sign_outs.load(), 1);
}

TEST(ActorLineSession, RefusedVersionStopsTheLineForGood) {
  LineFixture f;
  f.start_up();
  f.line->end_all(harness::WsOutgoing::close(4426, ""));
  ASSERT_TRUE(f.wait_for([&] { return f.log.count<LA::Down>() == 1; }));
  EXPECT_EQ(f.log.all<LA::Down>()[0].reason, line::DownReason::version_refused);
  EXPECT_EQ(f.on_actor([](Actor&, State& state) { return state.app.reloads; }), 1u);
  EXPECT_EQ(line_status(f.client()), 0);
  const auto connects = f.log.count<LA::Connect>();
  f.advance(5000);
  f.advance(60000);
  EXPECT_EQ(f.log.count<LA::Connect>(), connects);
  EXPECT_EQ(f.rest->sign_outs.load(), 0);
}

TEST(ActorLineSession, RetryHintReplacesOneBackOff) {
  for (const std::uint16_t code : {4429, 1013}) {
    SCOPED_TRACE(code);
    LineFixture f;
    f.start_up();
    const std::int64_t closed_at = f.clocks().wall_ms();
    f.line->end_all(harness::WsOutgoing::close(code, "retry=3"));
    ASSERT_TRUE(f.wait_for([&] { return f.log.count<LA::Lost>() == 1; }));
    // 3 s spread by 0.8 + 0.4 × 0.5: exactly 3 s.
    EXPECT_EQ(f.on_actor([](Actor& actor, State&) {
      return actor.timers().deadline(TimerKey::for_line(line::backoff_timer(0)));
    }),
              closed_at + 3000);
    f.advance(2900);
    EXPECT_FALSE(f.wait_for([&] { return f.log.count<LA::Connect>() == 2; }, 100ms));
    f.advance(100);
    ASSERT_TRUE(f.wait_for([&] { return f.log.count<LA::Reconnected>() == 1; }));
  }
}

TEST(ActorLineSession, CloseWithoutHintBacksOffByTheComputedWait) {
  LineFixture f;
  f.start_up();
  const std::int64_t closed_at = f.clocks().wall_ms();
  f.line->end_all(harness::WsOutgoing::close(1013, "busy"));
  ASSERT_TRUE(f.wait_for([&] { return f.log.count<LA::Lost>() == 1; }));
  // The first wait after a loss: 0.5 × min(cap 1 s, 500 ms).
  EXPECT_EQ(f.on_actor([](Actor& actor, State&) {
    return actor.timers().deadline(TimerKey::for_line(line::backoff_timer(0)));
  }),
            closed_at + 250);
  f.advance(250);
  ASSERT_TRUE(f.wait_for([&] { return f.log.count<LA::Reconnected>() == 1; }));
}

TEST(ActorLineSession, SilentLineIsClosedAndReconnected) {
  LineFixture f;
  f.start_up();
  f.line->set_silent(true);
  f.advance(29000);
  EXPECT_EQ(f.log.count<LA::Lost>(), 0u);
  f.advance(1000);
  ASSERT_TRUE(f.wait_for([&] { return f.log.count<LA::Lost>() == 1; }));
  f.line->set_silent(false);
  ASSERT_TRUE(f.advance_until([&] { return f.log.count<LA::Reconnected>() == 1; }));
}

TEST(ActorLineSession, AttemptThatNeverGetsItsReadyIsRetried) {
  LineFixture f;
  f.start_up();
  f.line->on_next_hello({harness::HelloOutcome::Kind::never_ready, 0, ""});
  f.line->end_all(harness::WsOutgoing::drop());
  ASSERT_TRUE(f.wait_for([&] { return f.log.count<LA::Lost>() == 1; }));
  f.advance(250);
  ASSERT_TRUE(f.wait_for([&] { return f.line->hellos().size() == 2; }));
  // The attempt's own silence window runs out; the next attempt gets its ready.
  f.advance(30000);
  ASSERT_TRUE(f.advance_until([&] { return f.log.count<LA::Reconnected>() == 1; }));
  EXPECT_EQ(f.log.count<LA::Connect>(), 3u);
}

TEST(ActorLineSession, ReadyGatewayIsStoredAndUsed) {
  LineFixtureOptions options;
  options.gateway_path = "/ws?from=ready";
  LineFixture f(options);
  const std::string gateway = f.service->base() + "/ws?from=ready";
  f.start_up();
  EXPECT_EQ(f.on_actor([](Actor& actor, State&) { return actor.gateway(); }), gateway);
  // The next connection goes to the gateway, with the line's own query.
  f.line->end_all(harness::WsOutgoing::drop());
  ASSERT_TRUE(f.advance_until([&] { return f.log.count<LA::Reconnected>() == 1; }));
  EXPECT_EQ(f.on_actor([](Actor& actor, State&) { return actor.gateway(); }), gateway);
}

}  // namespace
}  // namespace tivak::core::testing
