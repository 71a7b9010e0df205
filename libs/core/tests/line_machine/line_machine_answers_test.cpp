// Requests on the line and the answers and errors that settle them.

#include "line_machine/machine_fixture.hpp"

namespace tivak::core::line::testing {
namespace {

using A = LineAction;

CallError error_of(const LineActions& actions) {
  const auto answers = only<A::Answer>(actions);
  EXPECT_EQ(answers.size(), 1u);
  if (answers.empty()) return {};
  const auto* error = std::get_if<CallError>(&answers[0].outcome);
  EXPECT_TRUE(error);
  return error ? *error : CallError{};
}

TEST_F(MachineTest, RequestsAreNumberedOnlyWhileTheLineIsUp) {
  machine.start(now);
  EXPECT_FALSE(machine.request_frame("read", json::Value::object()));
  const auto line = bring_up();
  const auto first = machine.request_frame("read", json::Value::object({{"channel", "c1"}}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, 1);
  EXPECT_EQ(first->send, (LineAction{A::Send{line, R"({"i":1,"t":"read","d":{"channel":"c1"}})"}}));
  EXPECT_EQ(machine.request_frame("view", json::Value::object())->id, 2);
  EXPECT_EQ(machine.awaiting, (std::vector<AwaitedRequest>{{1, line}, {2, line}}));

  machine.next_request_id = INT32_MAX;
  EXPECT_EQ(machine.request_frame("view", json::Value::object())->id, INT32_MAX);
  EXPECT_EQ(machine.next_request_id, 1);
}

TEST_F(MachineTest, AnswersSettleTheFirstAwaitingEntryWithTheirId) {
  const auto line = bring_up();
  machine.awaiting = {{4, line}, {5, line}, {4, line}};
  const auto actions = frames(line, {R"({"r":4,"v":{"ok":true}})"});
  const auto answers = only<A::Answer>(actions);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].id, 4);
  const auto& answer = std::get<ServerAnswer>(answers[0].outcome);
  EXPECT_EQ(answer.value, json::Value::object({{"ok", true}}));
  EXPECT_EQ(answer.session_id, "sess-1");
  EXPECT_EQ(machine.awaiting, (std::vector<AwaitedRequest>{{5, line}, {4, line}}));
  // A late answer for nobody changes nothing.
  EXPECT_FALSE(has<A::Answer>(frames(line, {R"({"r":99})"})));
  EXPECT_EQ(machine.awaiting.size(), 2u);
}

TEST_F(MachineTest, ErrorFramesBecomeCallErrors) {
  struct Case {
    std::string text;
    CallError expected;
  };
  const std::vector<Case> cases = {
      {R"({"r":1,"e":"limited","budget":"edits","wait":2,"why":"gone"})",
       CallError{ErrorKind::limited, {}, {}, {}, {}, "edits", {}, 2}},
      {R"({"r":1,"e":"limited","budget":"nope"})",
       CallError{ErrorKind::limited, {}, {}, {}, {}, {}, {}, 0}},
      {R"({"r":1,"e":"refused","why":"field","field":"name","rule":"short","limit":3})",
       CallError{ErrorKind::refused, "field", "name", "short", 3.0, {}, {}, 0}},
      {R"({"r":1,"e":"refused","why":"field","field":"name","rule":"tiny","limit":3})",
       CallError{ErrorKind::refused, "field", "name", {}, 3.0, {}, {}, 0}},
      {R"({"r":1,"e":"refused","why":"permission","field":"name","rule":"short"})",
       CallError{ErrorKind::refused, "permission", {}, {}, {}, {}, {}, 0}},
      {R"({"r":1,"e":"refused","why":"brand_new"})",
       CallError{ErrorKind::refused, "invalid", {}, {}, {}, {}, {}, 0}},
      {R"({"r":1,"e":"whatever","w":"slow down"})",
       CallError{ErrorKind::refused, {}, {}, {}, {}, {}, "slow down", 0}},
      {R"({"r":1,"e":"failed","why":"gone","wait":9,"w":"x"})",
       CallError{ErrorKind::failed, {}, {}, {}, {}, {}, "x", 0}},
      {R"({"r":1,"e":"blocked","budget":"edits"})",
       CallError{ErrorKind::blocked, {}, {}, {}, {}, {}, {}, 0}},
  };
  const auto line = bring_up();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    machine.awaiting = {{1, line}};
    EXPECT_EQ(error_of(frames(line, {c.text})), c.expected);
  }
}

TEST_F(MachineTest, FirstAnswerAfterAReadyTakesTheFollowsGatheredSinceIt) {
  const auto line = bring_up(ready_text(R"({"3":4,"8":1})"));
  machine.awaiting = {{1, line}, {2, line}, {3, line}};
  auto actions = frames(line, {R"({"t":"follow","c":5,"n":2})", R"({"t":"unfollow","c":8})",
                               R"({"r":1,"v":1})", R"({"r":2,"v":2})"});
  auto answers = only<A::Answer>(actions);
  ASSERT_EQ(answers.size(), 2u);
  const auto& first = std::get<ServerAnswer>(answers[0].outcome);
  EXPECT_EQ(first.follows, (std::vector<GroupNumber>{{5, 2}}));
  EXPECT_EQ(first.unfollows, (std::vector<GroupNumber>{{8, 1}}));
  const auto& second = std::get<ServerAnswer>(answers[1].outcome);
  EXPECT_TRUE(second.follows.empty() && second.unfollows.empty());
  EXPECT_EQ(second.session_id, "sess-1");

  // An error or an answer that does not read in between consumes them.
  frames(line, {R"({"t":"follow","c":6,"n":1})"});
  std::vector<FrameItem> items;
  items.push_back(AnswerNotRead{"frame: invalid type"});
  items.push_back(frame(R"({"r":3})"));
  answers = only<A::Answer>(frames(line, std::move(items)));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(std::get<ServerAnswer>(answers[0].outcome).follows.empty());
  EXPECT_FALSE(std::get<ServerAnswer>(answers[0].outcome).value);
}

TEST_F(MachineTest, AnswersOnAConnectionBeforeItsReadyAreTaken) {
  const auto line = bring_up();
  machine.awaiting = {{6, line}};
  const auto next = reconnect(line);  // the loss answered 6 already
  machine.awaiting = {{7, line}};
  opened(next);
  EXPECT_EQ(only<A::Answer>(frames(next, {R"({"r":7,"v":null})"})).size(), 1u);
}

}  // namespace
}  // namespace tivak::core::line::testing
