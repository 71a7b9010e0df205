// Silence and attempt timers, back-off bounds, token refresh reports and nudges.

#include "line_machine/machine_fixture.hpp"

namespace tivak::core::line::testing {
namespace {

using A = LineAction;

// The wait the main slot's back-off timer was armed with.
std::int64_t backoff_wait(const LineActions& actions, std::int64_t now) {
  const auto timers = only<A::SetTimer>(actions);
  EXPECT_FALSE(timers.empty());
  if (timers.empty()) return -1;
  EXPECT_EQ(timers.back().timer, backoff_timer(0));
  return timers.back().deadline - now;
}

TEST(Backoff, BoundsDoubleUpToTheCaps) {
  const RetryHints defaults;
  std::vector<std::int64_t> early;
  for (std::uint32_t attempts = 1; attempts <= 6; ++attempts)
    early.push_back(computed_backoff(attempts, 29999, defaults, 1.0));
  EXPECT_EQ(early, (std::vector<std::int64_t>{500, 1000, 2000, 4000, 5000, 5000}));
  std::vector<std::int64_t> later;
  for (std::uint32_t attempts : {1u, 5u, 7u, 8u, 31u, 4000000000u})
    later.push_back(computed_backoff(attempts, 30000, defaults, 1.0));
  EXPECT_EQ(later, (std::vector<std::int64_t>{500, 8000, 32000, 60000, 60000, 60000}));
  EXPECT_EQ(computed_backoff(3, 0, defaults, 0.0), 0);
  EXPECT_EQ(computed_backoff(3, 0, defaults, 0.25), 500);
  EXPECT_EQ(computed_backoff(40, 0, RetryHints{4294967295u, 0, 4294967295u}, 1.0),
            std::int64_t{500} << 30);
}

TEST(Backoff, RetryReasons) {
  EXPECT_EQ(retry_seconds("retry=15"), 15u);
  EXPECT_EQ(retry_seconds("retry=+0"), 0u);
  EXPECT_EQ(retry_seconds("retry=18446744073709551615"), 18446744073709551615u);
  for (const auto* bad : {"retry=", "retry=+", "retry=-1", "retry= 1", "retry=1 ", "retry=0x1",
                          "Retry=1", "retry=++1", "retry=18446744073709551616", "x retry=1"}) {
    EXPECT_FALSE(retry_seconds(bad)) << bad;
  }
  EXPECT_EQ(server_retry_delay(18446744073709551615u, 0.5), INT64_MAX);
  EXPECT_EQ(deadline_after(INT64_MAX - 5, 10), INT64_MAX);
}

TEST_F(MachineTest, FailedAttemptsBackOffWithinTheCapsAsTheOutageAges) {
  machine.jitter = fixed_jitter(1.0);
  machine.start(now);
  const std::int64_t started = now;
  std::vector<std::int64_t> waits;
  std::uint64_t conn = 1;
  for (int attempt = 0; attempt < 5; ++attempt) {
    const auto actions = closed(conn, 1006);
    waits.push_back(backoff_wait(actions, now));
    fire(backoff_timer(0));
    conn = machine.main_slot.attempt->conn;
  }
  EXPECT_EQ(waits, (std::vector<std::int64_t>{500, 1000, 2000, 4000, 5000}));
  now = started + 30000;
  for (int attempt = 0; attempt < 3; ++attempt) {
    waits.push_back(backoff_wait(closed(conn, 1006), now));
    fire(backoff_timer(0));
    conn = machine.main_slot.attempt->conn;
  }
  EXPECT_EQ(std::vector<std::int64_t>(waits.begin() + 5, waits.end()),
            (std::vector<std::int64_t>{16000, 32000, 60000}));
}

TEST_F(MachineTest, ZeroJitterMakesTheBackoffDueAtOnce) {
  machine.jitter = fixed_jitter(0.0);
  const auto line = bring_up();
  EXPECT_EQ(backoff_wait(closed(line, 1006), now), 0);
}

TEST_F(MachineTest, SilenceTimerClosesTheLineAndReconnects) {
  const auto line = bring_up();
  EXPECT_EQ(fire(silence_timer(line)), (LineActions{{A::Close{line, 1000}},
                                                    {A::Status{LineStatus::down}},
                                                    {A::Lost{}},
                                                    {A::SetTimer{backoff_timer(0), now + 250}}}));
  // Stale timers do nothing: the line's old connection, a slot's connection now the line.
  EXPECT_TRUE(fire(silence_timer(line)).empty());
  fire(backoff_timer(0));
  const auto next = machine.main_slot.attempt->conn;
  opened(next);
  frames(next, {ready_text()});
  EXPECT_TRUE(fire(attempt_timer(next)).empty());
  EXPECT_TRUE(fire(backoff_timer(0)).empty());
  EXPECT_TRUE(fire(backoff_timer(7)).empty());
}

TEST_F(MachineTest, SilentAttemptIsClosedAndCounted) {
  machine.start(now);
  EXPECT_EQ(fire(attempt_timer(1)), (LineActions{{A::Close{1, 1000}},
                                                 {A::ForgetGateway{}},
                                                 {A::SetTimer{backoff_timer(0), now + 250}}}));
  fire(backoff_timer(0));
  opened(2);
  const auto opened_silent = fire(attempt_timer(2));
  EXPECT_FALSE(has<A::ForgetGateway>(opened_silent));
  EXPECT_EQ(backoff_wait(opened_silent, now), 500);
}

TEST_F(MachineTest, TokenRefusedTwiceBeforeAReadyBacksOffTheSecondTime) {
  machine.start(now);
  opened(1);
  const auto first = closed(1, 4401);
  EXPECT_EQ(first, (LineActions{{A::CancelTimer{attempt_timer(1)}}, {A::RefreshToken{}}}));
  LineActions refreshed;
  machine.on_token_refreshed(RefreshOutcome::refreshed, now, refreshed);
  EXPECT_EQ(refreshed,
            (LineActions{{A::Connect{2}}, {A::SetTimer{attempt_timer(2), now + 30000}}}));
  opened(2);
  const auto second = closed(2, 4401);
  EXPECT_FALSE(has<A::RefreshToken>(second));
  EXPECT_EQ(backoff_wait(second, now), 500);
  EXPECT_TRUE(machine.token_refresh_tried);
  // A ready allows the next refresh.
  fire(backoff_timer(0));
  opened(3);
  frames(3, {ready_text()});
  EXPECT_FALSE(machine.token_refresh_tried);
}

TEST_F(MachineTest, RefreshThatFailsForNowBacksOffAndAllowsAnotherRefresh) {
  machine.start(now);
  opened(1);
  closed(1, 4401);
  LineActions failed;
  machine.on_token_refreshed(RefreshOutcome::failed_for_now, now, failed);
  EXPECT_EQ(failed, (LineActions{{A::SetTimer{backoff_timer(0), now + 250}}}));
  EXPECT_EQ(machine.main_slot.waiting, ConnSlot::Waiting::backoff);
  fire(backoff_timer(0));
  opened(2);
  EXPECT_TRUE(has<A::RefreshToken>(closed(2, 4401)));
}

TEST_F(MachineTest, RefusedRefreshEndsTheSession) {
  machine.start(now);
  opened(1);
  closed(1, 4401);
  LineActions refused;
  machine.on_token_refreshed(RefreshOutcome::refused, now, refused);
  EXPECT_EQ(refused, (LineActions{{A::CancelTimer{backoff_timer(0)}},
                                  {A::Status{LineStatus::off}},
                                  {A::Down{DownReason::session_over}}}));
  EXPECT_TRUE(machine.main_slot.empty() && machine.move_slot.empty());
  // A report for nothing waiting changes nothing.
  LineActions late;
  machine.on_token_refreshed(RefreshOutcome::refreshed, now, late);
  EXPECT_TRUE(late.empty());
}

TEST_F(MachineTest, NudgeEndsOnlyALineSilentForTheWholeWindow) {
  const auto line = bring_up();
  const std::int64_t heard = now;
  now = heard + 29000;
  LineActions quiet;
  machine.nudge(now, quiet);
  EXPECT_TRUE(quiet.empty());
  now = heard + 31000;
  LineActions silent;
  machine.nudge(now, silent);
  // The reconnect is scheduled, then opened at once since it waits on a computed back-off.
  EXPECT_EQ(silent, (LineActions{{A::CancelTimer{silence_timer(line)}},
                                 {A::Close{line, 1000}},
                                 {A::Status{LineStatus::down}},
                                 {A::Lost{}},
                                 {A::SetTimer{backoff_timer(0), now + 250}},
                                 {A::CancelTimer{backoff_timer(0)}},
                                 {A::Connect{2}},
                                 {A::SetTimer{attempt_timer(2), now + 30000}}}));
}

TEST_F(MachineTest, NudgeCutsComputedWaitsAndStalledAttemptsOnly) {
  machine.start(now);
  closed(1, 1006);
  LineActions cut;
  machine.nudge(now, cut);
  EXPECT_EQ(cut, (LineActions{{A::CancelTimer{backoff_timer(0)}},
                              {A::Connect{2}},
                              {A::SetTimer{attempt_timer(2), now + 30000}}}));
  // An attempt that has not opened is replaced.
  LineActions stalled;
  machine.nudge(now, stalled);
  EXPECT_EQ(stalled, (LineActions{{A::CancelTimer{attempt_timer(2)}},
                                  {A::Close{2, 1000}},
                                  {A::Connect{3}},
                                  {A::SetTimer{attempt_timer(3), now + 30000}}}));
  // An open attempt, a server's delay and a refresh wait are left alone.
  opened(3);
  LineActions left;
  machine.nudge(now, left);
  EXPECT_TRUE(left.empty());
  closed(3, 4429, "retry=5");
  machine.nudge(now, left);
  EXPECT_TRUE(left.empty());
  fire(backoff_timer(0));
  opened(4);
  closed(4, 4401);
  ASSERT_EQ(machine.main_slot.waiting, ConnSlot::Waiting::token_refresh);
  machine.nudge(now, left);
  EXPECT_TRUE(left.empty());
}

TEST_F(MachineTest, TypingGoesOnlyOnALineThatIsUp) {
  machine.start(now);
  EXPECT_FALSE(machine.typing_frame(json::Value::object({{"channel", "c"}})));
  const auto line = bring_up();
  const auto typing = machine.typing_frame(json::Value::object({{"channel", "c"}}));
  ASSERT_TRUE(typing);
  EXPECT_EQ(*typing, (LineAction{A::Send{line, R"({"t":"typing","d":{"channel":"c"}})"}}));
  closed(line, 1006);
  EXPECT_FALSE(machine.typing_frame(json::Value::object()));
}

}  // namespace
}  // namespace tivak::core::line::testing
