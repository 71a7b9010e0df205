// Requests on the line through the actor: answers, errors and the local failures; typing,
// read marks and view requests; the full reconnect.

#include "core/line/driver/line_requests.hpp"
#include "core/line/driver/line_driver.hpp"
#include "core/line/driver/read_view.hpp"
#include "line_driver/driver_fixture.hpp"

namespace tivak::core::testing {
namespace {

using LA = line::LineAction;
using namespace std::chrono_literals;

std::optional<line::CallOutcome> call(LineFixture& f, std::string name,
                                      base::json::Value arguments = base::json::Value::object()) {
  return f.runtime().block_on([&]() { return line_call(f.client(), name, arguments); });
}

// The texts written on the line whose frame kind is `t`.
std::vector<base::json::Value> sent(const LineFixture& f, std::string_view t) {
  std::vector<base::json::Value> found;
  for (const auto& send : f.log.all<LA::Send>()) {
    auto value = base::json::parse(send.text);
    if (value && value->is_object() && value->value("t", "") == t) found.push_back(*value);
  }
  return found;
}

TEST(ActorLineRequests, AnswerErrorAndLocalFailures) {
  LineFixture f;
  // Not up yet: answered at once, nothing written.
  EXPECT_EQ(call(f, "view"), line::CallOutcome{line::LocalFailure{line::kNotUp}});
  EXPECT_EQ(f.log.count<LA::Send>(), 0u);

  f.start_up();
  f.line->answer("view", R"({"told":true})");
  const auto answered = call(f, "view");
  ASSERT_TRUE(answered);
  ASSERT_TRUE(std::holds_alternative<line::ServerAnswer>(*answered));
  EXPECT_EQ(std::get<line::ServerAnswer>(*answered).value,
            base::json::Value::object({{"told", true}}));

  f.line->refuse("react", R"({"e":"limited","budget":"edits","wait":2})");
  const auto refused = call(f, "react");
  ASSERT_TRUE(refused && std::holds_alternative<line::CallError>(*refused));
  EXPECT_EQ(std::get<line::CallError>(*refused).budget, "edits");
  EXPECT_EQ(std::get<line::CallError>(*refused).wait, 2);

  // Written, then the line goes before the answer: the lost-line outcome.
  const auto lost = f.on_actor([](Actor& actor, State& state) {
    std::optional<line::CallOutcome> outcome;
    line::line_request_then(actor, state, "react", base::json::Value::object(),
                            [&outcome](Actor&, State&, line::CallOutcome o) { outcome = o; });
    line::LineActions actions;
    actor.line().machine.on_timer(line::silence_timer(actor.line().machine.line_conn),
                                  actor.clocks().wall_ms(), actions);
    line::perform_all(actor, state, std::move(actions), actor.clocks().wall_ms());
    return outcome;
  });
  EXPECT_EQ(lost, line::CallOutcome{line::LocalFailure{line::kLostLine}});
}

TEST(ActorLineRequests, TypingGoesOnlyOnTheLiveLine) {
  LineFixture f;
  f.on_actor([](Actor& actor, State& state) {
    line::send_typing(actor, state, base::json::Value::object({{"channel", "c1"}}));
  });
  EXPECT_TRUE(sent(f, "typing").empty());
  f.start_up();
  f.runtime().block_on([&]() {
    return send_typing(f.client(), base::json::Value::object({{"channel", "c1"}}));
  });
  const auto typing = sent(f, "typing");
  ASSERT_EQ(typing.size(), 1u);
  EXPECT_EQ(typing[0]["d"], base::json::Value::object({{"channel", "c1"}}));
  EXPECT_FALSE(typing[0].contains("i"));  // its answer is never awaited
}

TEST(ActorLineRequests, ReadMarksAreSpacedAndFallBackToRest) {
  LineFixture f;
  // The line is down: the mark goes over REST at once, as it was.
  f.on_actor(
      [](Actor& actor, State& state) { line::send_read(actor, state, "c1", std::string("m9")); });
  ASSERT_TRUE(f.wait_for([&] { return f.rest->reads().size() == 1; }));
  EXPECT_EQ(f.rest->reads()[0], (std::pair<std::string, std::optional<std::string>>{"c1", "m9"}));

  f.start_up();
  const std::int64_t t0 = f.clocks().wall_ms();
  f.on_actor([t0](Actor& actor, State& state) {
    line::read_after_event(actor, state, "c2", std::string("m1"), t0);
    line::read_after_event(actor, state, "c2", std::string("m2"), t0 + 3000);
    line::read_after_event(actor, state, "c2", std::string("m3"), t0 + 5000);
  });
  auto reads = sent(f, "read");
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0]["d"], base::json::Value::object({{"channel", "c2"}}));
  EXPECT_EQ(f.on_actor([](Actor& actor, State&) {
    return actor.timers().deadline(TimerKey::about(TimerKey::Kind::read_mark, "c2"));
  }),
            t0 + 10000);
  // The timer's turn sends the newest held mark with its message.
  f.on_actor([t0](Actor& actor, State& state) {
    line::send_waiting_read_mark(actor, state, "c2", t0 + 10000);
  });
  reads = sent(f, "read");
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[1]["d"], base::json::Value::object({{"channel", "c2"}, {"upTo", "m3"}}));
  // The service refused both ("read" is not scripted): that ends them, no REST again.
  f.poke();
  EXPECT_EQ(f.rest->reads().size(), 1u);
}

TEST(ActorLineRequests, ReadMarkLostWithTheLineGoesOverRest) {
  LineFixture f;
  f.start_up();
  f.on_actor([](Actor& actor, State& state) {
    line::send_read(actor, state, "c7", std::nullopt);
    line::LineActions actions;
    actor.line().machine.line_lost(actor.clocks().wall_ms(), actions);
    line::perform_all(actor, state, std::move(actions), actor.clocks().wall_ms());
  });
  ASSERT_TRUE(f.wait_for([&] { return f.rest->reads().size() == 1; }));
  EXPECT_EQ(f.rest->reads()[0].first, "c7");
}

TEST(ActorLineRequests, ViewIsToldOnceAtATime) {
  // The clock jumps past the default silence window below; a long one keeps the line up so
  // the view rules, not a reconnect, decide what is sent.
  LineFixtureOptions options;
  options.line.silence_s = 600;
  LineFixture f(options);
  f.line->answer("view", "{}");
  f.start_up();
  f.runtime().block_on([&]() { return set_window_visible(f.client(), true); });
  f.on_actor([](Actor& actor, State& state) {
    // The second change waits for the first one's answer.
    line::set_viewed_channel(actor, state, "c1", actor.clocks().wall_ms());
    line::set_viewed_channel(actor, state, "c2", actor.clocks().wall_ms());
  });
  ASSERT_TRUE(f.wait_for([&] { return sent(f, "view").size() == 2; }));
  auto views = sent(f, "view");
  EXPECT_EQ(views[0]["d"], base::json::Value::object({{"channel", "c1"}}));
  EXPECT_EQ(views[1]["d"], base::json::Value::object({{"channel", "c2"}}));
  const auto told = [&] {
    return f.on_actor([](Actor& actor, State&) { return actor.line().view.told; });
  };
  ASSERT_TRUE(f.wait_for([&] { return told() == "c2"; }));
  // Hidden for less than a minute and shown again: nothing is withdrawn.
  f.runtime().block_on([&]() { return set_window_visible(f.client(), false); });
  f.advance(59000);
  f.runtime().block_on([&]() { return set_window_visible(f.client(), true); });
  EXPECT_EQ(sent(f, "view").size(), 2u);
  // Hidden past the minute: the hidden-view timer withdraws the view, with empty arguments.
  f.runtime().block_on([&]() { return set_window_visible(f.client(), false); });
  f.advance(60000);
  ASSERT_TRUE(f.wait_for([&] { return sent(f, "view").size() >= 3; }));
  views = sent(f, "view");
  ASSERT_EQ(views.size(), 3u);
  EXPECT_EQ(views[2]["d"], base::json::Value::object());
  ASSERT_TRUE(f.wait_for([&] { return !told(); }));
  // Shown again: the open channel is told once more.
  f.runtime().block_on([&]() { return set_window_visible(f.client(), true); });
  ASSERT_TRUE(f.wait_for([&] { return sent(f, "view").size() >= 4; }));
  EXPECT_EQ(sent(f, "view")[3]["d"], base::json::Value::object({{"channel", "c2"}}));
  EXPECT_EQ(f.log.count<LA::Lost>(), 0u);
}

TEST(ActorLineRequests, ReconnectNowClosesEveryConnectionAndComesBack) {
  LineFixture f;
  f.start_up();
  f.runtime().block_on([&]() { return reconnect_now(f.client()); });
  ASSERT_TRUE(f.wait_for([&] { return f.log.count<LA::Lost>() == 1; }));
  ASSERT_TRUE(f.advance_until([&] { return f.log.count<LA::Reconnected>() == 1; }));
}

}  // namespace
}  // namespace tivak::core::testing
