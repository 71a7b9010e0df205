// How the line machine takes closes: loss and reconnect, refusals, the service's retry hint.

#include "line_machine/machine_fixture.hpp"

namespace tivak::core::line::testing {
namespace {

using A = LineAction;

TEST_F(MachineTest, LosingTheLineFailsRequestsAndSchedulesTheMainSlot) {
  const auto line = bring_up();
  machine.awaiting = {{1, line}, {2, line}};
  EXPECT_EQ(closed(line, 1000, "bye"), (LineActions{{A::CancelTimer{attempt_timer(line)}},
                                                    {A::CancelTimer{silence_timer(line)}},
                                                    {A::Status{LineStatus::down}},
                                                    {A::Answer{1, LocalFailure{kLostLine}}},
                                                    {A::Answer{2, LocalFailure{kLostLine}}},
                                                    {A::Lost{}},
                                                    {A::SetTimer{backoff_timer(0), now + 250}}}));
  EXPECT_TRUE(machine.awaiting.empty());
  EXPECT_EQ(machine.down_since, now);
  EXPECT_EQ(machine.main_slot, (ConnSlot{ConnSlot::State::reconnect, 0, std::nullopt, 1, true,
                                         ConnSlot::Waiting::backoff}));
}

TEST_F(MachineTest, CloseCodesOnTheLine) {
  struct Case {
    std::uint16_t code;
    std::string reason;
    std::optional<DownReason> down;
    bool refresh;
    std::optional<std::int64_t> backoff;  // the main slot's wait
  };
  // Jitter 0.5: the computed first wait is 250 ms; a hint of N s waits N × 1000 ms.
  const std::vector<Case> cases = {
      {1000, "", std::nullopt, false, 250},
      {1006, "", std::nullopt, false, 250},
      {1005, "", std::nullopt, false, 250},
      {4401, "", std::nullopt, true, std::nullopt},
      {4403, "", DownReason::session_over, false, std::nullopt},
      {4426, "", DownReason::version_refused, false, std::nullopt},
      {4429, "retry=15", std::nullopt, false, 15000},
      {1013, "retry=+2", std::nullopt, false, 2000},
      {4429, "retry=", std::nullopt, false, 250},
      {4429, "retry=-3", std::nullopt, false, 250},
      {4429, "retry=3s", std::nullopt, false, 250},
      {4429, "later", std::nullopt, false, 250},
      {1013, "retry=18446744073709551616", std::nullopt, false, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.code << " " << c.reason);
    LineMachine m{fixed_jitter(0.5)};
    m.start(now);
    m.handle(1, LineInput{LineInput::Opened{}}, now);
    m.handle(1, LineInput{LineInput::Frames{{frame(ready_text())}}}, now);
    m.awaiting = {{5, 1}};
    const auto actions = m.handle(1, LineInput{LineInput::Closed{c.code, c.reason}}, now);
    EXPECT_FALSE(m.line_up);
    EXPECT_EQ(m.down_reason, c.down);
    EXPECT_EQ(only<A::Answer>(actions), (std::vector<A::Answer>{{5, LocalFailure{kLostLine}}}));
    EXPECT_EQ(has<A::RefreshToken>(actions), c.refresh);
    if (c.down) {
      EXPECT_EQ(only<A::Down>(actions), (std::vector<A::Down>{{*c.down}}));
      EXPECT_EQ(m.status, LineStatus::off);
      EXPECT_TRUE(m.main_slot.empty());
      EXPECT_FALSE(has<A::Lost>(actions));
    }
    const auto timers = only<A::SetTimer>(actions);
    if (c.backoff) {
      EXPECT_EQ(timers, (std::vector<A::SetTimer>{{backoff_timer(0), now + *c.backoff}}));
    } else {
      EXPECT_TRUE(timers.empty());
    }
  }
}

TEST_F(MachineTest, RetryHintSpreadsBetweenFourFifthsAndSixFifths) {
  for (const auto& [draw, wait] : std::vector<std::pair<double, std::int64_t>>{
           {0.0, 12000}, {0.5, 15000}, {0.999999, 17999}}) {
    LineMachine m{fixed_jitter(draw)};
    m.start(now);
    m.handle(1, LineInput{LineInput::Opened{}}, now);
    const auto actions = m.handle(1, LineInput{LineInput::Closed{4429, "retry=15"}}, now);
    EXPECT_EQ(only<A::SetTimer>(actions).back(), (A::SetTimer{backoff_timer(0), now + wait}));
    EXPECT_EQ(m.main_slot.waiting, ConnSlot::Waiting::server_hint);
  }
}

TEST_F(MachineTest, RetryHintReplacesOneBackoffAndABadHintClearsIt) {
  machine.start(now);
  opened(1);
  machine.retry_delay = 9000;  // left by an earlier close
  closed(1, 4429, "soon");
  EXPECT_FALSE(machine.retry_delay);
  EXPECT_EQ(machine.main_slot.waiting, ConnSlot::Waiting::backoff);

  fire(backoff_timer(0));
  opened(2);
  closed(2, 1013, "retry=1");
  EXPECT_EQ(machine.main_slot.waiting, ConnSlot::Waiting::server_hint);
  fire(backoff_timer(0));
  opened(3);
  closed(3, 1013, "retry=1");
  fire(backoff_timer(0));
  // The next failure without a hint backs off as computed again: attempts 4, bound 4000 ms.
  const auto actions = closed(4, 1006);
  EXPECT_EQ(only<A::SetTimer>(actions).back(), (A::SetTimer{backoff_timer(0), now + 2000}));
}

TEST_F(MachineTest, AttemptThatNeverOpenedForgetsTheGateway) {
  machine.start(now);
  EXPECT_EQ(closed(1, 1006, "connection refused"),
            (LineActions{{A::CancelTimer{attempt_timer(1)}},
                         {A::ForgetGateway{}},
                         {A::SetTimer{backoff_timer(0), now + 250}}}));
  fire(backoff_timer(0));
  opened(2);
  EXPECT_FALSE(has<A::ForgetGateway>(closed(2, 1006)));
}

TEST_F(MachineTest, VersionRefusedOnTheLineOrAnOldConnectionStopsForGood) {
  // On the line.
  auto line = bring_up();
  machine.awaiting = {{3, line}};
  auto actions = closed(line, 4426);
  EXPECT_EQ(machine.down_reason, DownReason::version_refused);
  EXPECT_FALSE(machine.line_up);
  EXPECT_FALSE(has<A::Lost>(actions));
  EXPECT_FALSE(has<A::Close>(actions));
  EXPECT_EQ(only<A::Answer>(actions).size(), 1u);
  EXPECT_TRUE(machine.main_slot.empty() && machine.move_slot.empty());

  // On an old connection after a move, while a second move is being set up.
  LineMachine m{fixed_jitter(0.5)};
  m.start(now);
  m.handle(1, LineInput{LineInput::Opened{}}, now);
  m.handle(1, LineInput{LineInput::Frames{{frame(ready_text())}}}, now);
  m.handle(1, LineInput{LineInput::Frames{{frame(R"({"t":"move"})")}}}, now);
  m.handle(2, LineInput{LineInput::Opened{}}, now);
  m.handle(2, LineInput{LineInput::Frames{{frame(ready_text())}}}, now);
  m.handle(2, LineInput{LineInput::Frames{{frame(R"({"t":"move"})")}}}, now);
  m.awaiting = {{4, 2}};
  actions = m.handle(1, LineInput{LineInput::Closed{4426, ""}}, now);
  EXPECT_EQ(actions, (LineActions{{A::CancelTimer{attempt_timer(1)}},
                                  {A::CancelTimer{backoff_timer(1)}},
                                  {A::Close{3, 1000}},
                                  {A::CancelTimer{attempt_timer(3)}},
                                  {A::Status{LineStatus::off}},
                                  {A::Down{DownReason::version_refused}},
                                  {A::CancelTimer{silence_timer(2)}},
                                  {A::Close{2, 1000}},
                                  {A::Answer{4, LocalFailure{kLostLine}}}}));
  EXPECT_FALSE(m.line_up);
  // A later loss only fails requests.
  m.awaiting = {{5, 2}};
  LineActions later;
  m.line_lost(now, later);
  EXPECT_EQ(later, (LineActions{{A::Answer{5, LocalFailure{kLostLine}}}}));
}

TEST_F(MachineTest, OldConnectionClosingFailsOnlyItsOwnRequests) {
  const auto line = bring_up();
  frames(line, {R"({"t":"move"})"});
  opened(2);
  frames(2, {ready_text()});
  machine.awaiting = {{1, line}, {2, 2}, {3, line}};
  EXPECT_EQ(closed(line, 1000), (LineActions{{A::CancelTimer{attempt_timer(line)}},
                                             {A::Answer{1, LocalFailure{kLostLine}}},
                                             {A::Answer{3, LocalFailure{kLostLine}}}}));
  EXPECT_EQ(machine.awaiting, (std::vector<AwaitedRequest>{{2, 2}}));
  EXPECT_TRUE(machine.old_conns.empty());
  EXPECT_TRUE(machine.line_up_on(2));
}

TEST_F(MachineTest, SessionOverClosesSlotsAndReleasesHeldEvents) {
  const auto line = bring_up();
  const auto next = reconnect(line);
  opened(next);  // resuming: events held
  ASSERT_TRUE(machine.hold_events);
  EXPECT_EQ(closed(next, 4403), (LineActions{{A::CancelTimer{attempt_timer(next)}},
                                             {A::CancelTimer{backoff_timer(0)}},
                                             {A::Close{next, 1000}},
                                             {A::CancelTimer{attempt_timer(next)}},
                                             {A::Release{}},
                                             {A::Status{LineStatus::off}},
                                             {A::Down{DownReason::session_over}}}));
  EXPECT_FALSE(machine.hold_events);
  // The first reason stays.
  LineActions again;
  machine.shut_down(DownReason::version_refused, again);
  EXPECT_EQ(again, (LineActions{{A::Down{DownReason::session_over}}}));
}

TEST_F(MachineTest, TokenRefusedOnTheLineReconnectsWithARefresh) {
  const auto line = bring_up();
  const auto actions = closed(line, 4401);
  EXPECT_TRUE(has<A::Lost>(actions));
  EXPECT_TRUE(has<A::RefreshToken>(actions));
  EXPECT_FALSE(has<A::SetTimer>(actions));
  EXPECT_EQ(machine.main_slot.waiting, ConnSlot::Waiting::token_refresh);
  EXPECT_TRUE(machine.token_refresh_tried);
  EXPECT_FALSE(machine.token_refused);
}

}  // namespace
}  // namespace tivak::core::line::testing
