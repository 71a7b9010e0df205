// The line machine's start, hellos, readies and moves.

#include "line_machine/machine_fixture.hpp"

namespace tivak::core::line::testing {
namespace {

using A = LineAction;
constexpr std::string_view kChannel = "0f8fad5b-d9cb-469f-a165-70867728950e";

TEST_F(MachineTest, StartsOnceAndOpensTheFirstConnectionAtOnce) {
  EXPECT_EQ(machine.start(now), (LineActions{{A::Status{LineStatus::connecting}},
                                             {A::Connect{1}},
                                             {A::SetTimer{attempt_timer(1), now + 30000}}}));
  EXPECT_TRUE(machine.start(now).empty());

  LineMachine stopped{fixed_jitter(0.5)};
  LineActions ignored;
  stopped.shut_down(DownReason::session_over, ignored);
  EXPECT_TRUE(stopped.start(now).empty());
  EXPECT_EQ(stopped.status, LineStatus::off);
}

TEST_F(MachineTest, OpenedOnAnUnknownConnectionOnlyCloses) {
  EXPECT_EQ(opened(9), (LineActions{{A::Close{9, 1000}}}));
}

TEST_F(MachineTest, HelloCarriesTokenViewAndFreshSession) {
  machine.start(now);
  EXPECT_EQ(opened(1, HelloFacts{"tok\"en", std::string(kChannel)}),
            (LineActions{{A::Send{1, R"({"t":"hello","v":2,"w":")" + std::string(kChannel) +
                                         R"(","a":"tok\"en","f":1})"}},
                         {A::SetTimer{attempt_timer(1), now + 30000}}}));
  EXPECT_TRUE(machine.main_slot.attempt->opened);
  EXPECT_FALSE(machine.main_slot.attempt->resumed);

  // A view that is no UUID is left out.
  LineMachine other{fixed_jitter(0.5)};
  other.start(now);
  const auto actions =
      other.handle(1, LineInput{LineInput::Opened{}}, now, HelloFacts{"", "not-a-channel"});
  EXPECT_EQ(only<A::Send>(actions).at(0).text, R"({"t":"hello","v":2,"a":"","f":1})");
}

TEST_F(MachineTest, ResumesOnlyWithNumbersHeardWithinTheReplayWindow) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> heard_ago;
    bool numbers;
    bool resumes;
  };
  const std::vector<Case> cases = {
      {"never heard", std::nullopt, true, false},
      {"no numbers", 1000, false, false},
      {"just now", 0, true, true},
      {"at the window's end", 120000, true, true},
      {"past the window", 120001, true, false},
      {"clock went back", -5, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineMachine m{fixed_jitter(0.5)};
    m.start(now);
    if (c.heard_ago) m.last_heard = now - *c.heard_ago;
    if (c.numbers) m.group_numbers.insert(12, 40);
    m.session_id = "sess-0";
    const auto actions = m.handle(1, LineInput{LineInput::Opened{}}, now, HelloFacts{"t", {}});
    EXPECT_EQ(m.main_slot.attempt->resumed, c.resumes);
    EXPECT_EQ(has<A::Hold>(actions), c.resumes);
    EXPECT_EQ(m.hold_events, c.resumes);
    const std::string hello = only<A::Send>(actions).at(0).text;
    EXPECT_EQ(hello, c.resumes ? R"({"t":"hello","v":2,"r":{"12":40},"e":"sess-0","a":"t","f":1})"
                               : R"({"t":"hello","v":2,"a":"t","f":1})");
  }
}

TEST_F(MachineTest, FirstReadyMakesTheLineUp) {
  machine.start(now);
  opened(1);
  now += 50;
  const auto actions = frames(1, {ready_text(R"({"3":4,"9":1})", false, "sess-1", 2, 10,
                                             R"(,"gateway":"wss://gw.test/ws")")});
  EXPECT_EQ(actions, (LineActions{{A::SetTimer{attempt_timer(1), now + 30000}},
                                  {A::CancelTimer{attempt_timer(1)}},
                                  {A::Status{LineStatus::up}},
                                  {A::SetTimer{silence_timer(1), now + 2000}},
                                  {A::Ready{"wss://gw.test/ws", "https://media.test"}},
                                  {A::Up{}}}));
  EXPECT_TRUE(machine.line_up_on(1));
  EXPECT_TRUE(machine.main_slot.empty());
  EXPECT_EQ(machine.silence_window, 2000);
  EXPECT_EQ(machine.replay_window, 10000);
  EXPECT_EQ(machine.session_id, "sess-1");
  EXPECT_EQ(machine.resume_outcome, ResumeOutcome::not_asked);
  EXPECT_EQ(machine.group_numbers.entries(),
            (json::OrderedMap<std::uint64_t, std::uint64_t>{{3, 4}, {9, 1}}));
  EXPECT_EQ(machine.last_heard, now);
}

TEST_F(MachineTest, ReconnectAfterLossReportsResumeOutcome) {
  for (const bool resumed : {true, false}) {
    SCOPED_TRACE(resumed);
    LineMachine m{fixed_jitter(0.5)};
    m.start(now);
    m.handle(1, LineInput{LineInput::Opened{}}, now);
    m.handle(1, LineInput{LineInput::Frames{{frame(ready_text())}}}, now);
    m.handle(1, LineInput{LineInput::Closed{1006, ""}}, now);
    LineActions timer;
    m.on_timer(backoff_timer(0), now, timer);
    EXPECT_EQ(timer, (LineActions{{A::Connect{2}}, {A::SetTimer{attempt_timer(2), now + 30000}}}));
    const auto hello = m.handle(2, LineInput{LineInput::Opened{}}, now);
    EXPECT_TRUE(has<A::Hold>(hello));
    const auto ready =
        m.handle(2, LineInput{LineInput::Frames{{frame(ready_text(R"({"3":4})", resumed))}}}, now);
    EXPECT_EQ(m.resume_outcome, resumed ? ResumeOutcome::resumed : ResumeOutcome::not_resumed);
    const std::vector<LineAction> tail(ready.end() - 4, ready.end());
    EXPECT_EQ(tail, (LineActions{{A::Ready{std::nullopt, "https://media.test"}},
                                 {A::Release{}},
                                 {A::Up{}},
                                 {A::Reconnected{0}}}));
  }
}

TEST_F(MachineTest, ReadyThenEventsInOneBatchAreTakenInOneStep) {
  machine.start(now);
  opened(1);
  const auto actions = frames(1, {ready_text(), event_text(3, 5), event_text(3, 7)});
  // After the ready the events count as heard on the line: the gap reloads.
  const auto delivered = only<A::Deliver>(actions);
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_TRUE(has<A::Reload>(actions));
  EXPECT_EQ(machine.group_numbers.get(3), 7u);
}

TEST_F(MachineTest, UnreadableReadyEndsTheBatchAndBacksOff) {
  machine.start(now);
  opened(1);
  const auto actions =
      frames(1, std::vector<FrameItem>{ReadyNotRead{"frame: missing field `retry`"},
                                       frame(event_text(3, 5))});
  EXPECT_EQ(actions, (LineActions{{A::SetTimer{attempt_timer(1), now + 30000}},
                                  {A::CancelTimer{attempt_timer(1)}},
                                  {A::Close{1, 1000}},
                                  {A::SetTimer{backoff_timer(0), now + 250}}}));
  EXPECT_EQ(machine.main_slot.attempts, 1u);
  EXPECT_FALSE(machine.main_slot.attempt);
  EXPECT_FALSE(machine.line_up);
}

TEST_F(MachineTest, FramesFromUnknownConnectionsAreClosedUnread) {
  bring_up();
  EXPECT_EQ(frames(42, {event_text(3, 5)}), (LineActions{{A::Close{42, 1000}}}));
}

TEST_F(MachineTest, ReadyOnTheLiveLineChangesNothing) {
  const auto line = bring_up();
  now += 10;
  const auto actions = frames(line, {ready_text(R"({"3":99})", false, "other")});
  EXPECT_EQ(actions, (LineActions{{A::SetTimer{silence_timer(line), now + 30000}}}));
  EXPECT_EQ(machine.session_id, "sess-1");
  EXPECT_EQ(machine.group_numbers.get(3), 4u);
}

TEST_F(MachineTest, MoveOpensASecondConnectionAndSwitchesAtItsReady) {
  const auto line = bring_up();
  const auto move = frames(line, {R"({"t":"move"})"});
  EXPECT_EQ(move, (LineActions{{A::SetTimer{silence_timer(line), now + 30000}},
                               {A::Connect{2}},
                               {A::SetTimer{attempt_timer(2), now + 30000}}}));
  EXPECT_EQ(machine.move_slot.state, ConnSlot::State::move);
  EXPECT_EQ(machine.move_slot.moving_conn, line);

  // A second move while one is in flight is ignored.
  EXPECT_FALSE(has<A::Connect>(frames(line, {R"({"t":"move"})"})));

  // The moving connection's hello never holds events.
  EXPECT_FALSE(has<A::Hold>(opened(2)));
  frames(line, {event_text(3, 12)});
  const auto ready = frames(2, {ready_text(R"({"3":10})")});
  EXPECT_EQ(ready, (LineActions{{A::SetTimer{attempt_timer(2), now + 30000}},
                                {A::CancelTimer{attempt_timer(2)}},
                                {A::SetTimer{silence_timer(2), now + 30000}},
                                {A::Ready{std::nullopt, "https://media.test"}},
                                {A::Send{line, R"({"t":"moved"})"}},
                                {A::CancelTimer{silence_timer(line)}},
                                {A::Reconnected{1}}}));
  EXPECT_TRUE(machine.line_up_on(2));
  EXPECT_EQ(machine.old_conns, std::vector<std::uint64_t>{line});
  // Within the same session the group keeps what the old connection delivered.
  EXPECT_EQ(machine.group_numbers.get(3), 12u);

  // The old connection still settles answers, nothing else.
  machine.awaiting.push_back({7, line});
  const auto late = frames(line, {event_text(3, 13), R"({"r":7,"v":1})"});
  EXPECT_TRUE(only<A::Deliver>(late).empty());
  ASSERT_EQ(only<A::Answer>(late).size(), 1u);
  EXPECT_TRUE(only<A::SetTimer>(late).empty());
}

TEST_F(MachineTest, ReadyAfterReconnectTakesTheReadysNumbers) {
  const auto line = bring_up(ready_text(R"({"3":10})"));
  frames(line, {event_text(3, 11), event_text(3, 12)});
  const auto next = reconnect(line);
  opened(next);
  frames(next, {ready_text(R"({"3":10})", true)});
  EXPECT_EQ(machine.group_numbers.get(3), 10u);
}

TEST_F(MachineTest, MoveToAnotherSessionTakesTheReadysNumbers) {
  const auto line = bring_up(ready_text(R"({"3":10})"));
  frames(line, {R"({"t":"move"})"});
  frames(line, {event_text(3, 12)});
  opened(2);
  frames(2, {ready_text(R"({"3":10})", false, "sess-2")});
  EXPECT_EQ(machine.group_numbers.get(3), 10u);
  EXPECT_EQ(machine.session_id, "sess-2");
}

TEST_F(MachineTest, ReadyOfAMoveThatNoLongerAppliesIsVoid) {
  const auto line = bring_up();
  frames(line, {R"({"t":"move"})"});
  opened(2);
  // The line is lost meanwhile: the move's connection is closed with it.
  const auto lost = closed(line, 1006);
  EXPECT_TRUE(std::ranges::count(lost, LineAction{A::Close{2, 1000}}) == 1);
  EXPECT_TRUE(machine.move_slot.empty());
  EXPECT_EQ(machine.main_slot.state, ConnSlot::State::reconnect);
  // Its ready, should it still come, closes it.
  EXPECT_EQ(frames(2, {ready_text()}), (LineActions{{A::Close{2, 1000}}}));
}

TEST_F(MachineTest, VoidMoveReadyWhileTheLineStaysUpIsDropped) {
  const auto line = bring_up();
  frames(line, {R"({"t":"move"})"});
  opened(2);
  // The line is now up on another connection than the one being moved.
  machine.line_conn = 77;
  EXPECT_EQ(frames(2, {ready_text(), event_text(3, 5)}),
            (LineActions{{A::SetTimer{attempt_timer(2), now + 30000}}, {A::Close{2, 1000}}}));
  EXPECT_TRUE(machine.move_slot.empty());
}

}  // namespace
}  // namespace tivak::core::line::testing
