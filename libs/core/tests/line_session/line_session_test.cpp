// The line machine driving real connections to the loopback service: ready, events in order
// across drops with resume, and what each way of ending a connection leads to.

#include <gtest/gtest.h>

#include <numeric>

#include "harness/service.hpp"
#include "line_session/line_loop.hpp"

namespace tivak::core::line::testing {
namespace {

using namespace std::chrono_literals;

// The `i` of each delivered test event, in order.
std::vector<int> delivered_numbers(const LineLoop& loop) {
  std::vector<int> numbers;
  for (const auto& event : loop.delivered)
    numbers.push_back(event.get<Other>()->payload.at("i").get<int>());
  return numbers;
}

class LineSession : public ::testing::Test {
 protected:
  void SetUp() override {
    auto started = harness::Service::start();
    ASSERT_TRUE(started) << started.error();
    service = std::move(*started);
    line = &service->serve_line();
    token = service->issue_token("u1");
  }

  std::unique_ptr<LineLoop> make_loop() {
    LineLoop::Options options;
    options.api_base = service->base();
    options.token = [this] { return token; };
    options.refresh = [this] {
      token = service->issue_token("u1");
      return RefreshOutcome::refreshed;
    };
    return std::make_unique<LineLoop>(std::move(options));
  }

  // A loop whose line is up.
  std::unique_ptr<LineLoop> up_loop() {
    auto loop = make_loop();
    loop->start();
    EXPECT_TRUE(loop->run_until([&] { return loop->machine.status == LineStatus::up; }));
    return loop;
  }

  void push_events(int from, int to) {
    for (int i = from; i <= to; ++i)
      line->event(1, "test.event", fmt::format(R"({{"i":{}}})", i));
  }

  std::unique_ptr<harness::Service> service;
  harness::LineService* line = nullptr;
  std::string token;
};

TEST_F(LineSession, ComesUpAndDeliversEventsAndAnswers) {
  auto loop = up_loop();
  EXPECT_EQ(loop->statuses, (std::vector<LineStatus>{LineStatus::connecting, LineStatus::up}));
  EXPECT_EQ(loop->steps, (std::vector<std::string>{"ready", "up"}));
  EXPECT_EQ(loop->machine.silence_window, 1000);
  push_events(1, 5);
  ASSERT_TRUE(loop->run_until([&] { return loop->delivered.size() == 5; }));
  EXPECT_EQ(delivered_numbers(*loop), (std::vector<int>{1, 2, 3, 4, 5}));

  line->answer("view", R"({"told":true})");
  const auto id = loop->request("view", json::Value::object());
  ASSERT_TRUE(id);
  ASSERT_TRUE(loop->run_until([&] { return !loop->answers.empty(); }));
  EXPECT_EQ(loop->answers[0].id, *id);
  EXPECT_EQ(std::get<ServerAnswer>(loop->answers[0].outcome).value,
            json::Value::object({{"told", true}}));

  line->refuse("read", R"({"e":"limited","budget":"edits","wait":2})");
  loop->request("read", json::Value::object());
  ASSERT_TRUE(loop->run_until([&] { return loop->answers.size() == 2; }));
  EXPECT_EQ(std::get<CallError>(loop->answers[1].outcome).budget, "edits");
  // Pings keep the line up beyond its silence window.
  EXPECT_FALSE(loop->run_until([&] { return loop->count("lost") > 0; }, 1500ms));
}

TEST_F(LineSession, EventsStayInOrderAcrossDropsWithResume) {
  auto loop = up_loop();
  push_events(1, 3);
  ASSERT_TRUE(loop->run_until([&] { return loop->delivered.size() == 3; }));
  const std::vector<harness::WsOutgoing> ends = {harness::WsOutgoing::drop(),
                                                 harness::WsOutgoing::close_without_code(),
                                                 harness::WsOutgoing::close(1000, "bye")};
  int next = 4;
  for (const auto& end : ends) {
    line->end_all(end);
    // Events keep coming while the line is down; the resumed ready replays them.
    push_events(next, next + 2);
    next += 3;
    const auto reconnects = loop->count("reconnected");
    ASSERT_TRUE(loop->run_until([&] { return loop->count("reconnected") > reconnects; }));
    EXPECT_EQ(loop->machine.resume_outcome, ResumeOutcome::resumed);
  }
  ASSERT_TRUE(loop->run_until([&] { return loop->delivered.size() == 12; }));
  std::vector<int> expected(12);
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(delivered_numbers(*loop), expected);
  EXPECT_EQ(line->resumes(), 3u);
  EXPECT_EQ(loop->count("reload"), 0u);
  EXPECT_EQ(loop->closes.size(), 3u);
  EXPECT_EQ(loop->closes[0].code, 1006);
  EXPECT_EQ(loop->closes[1].code, 1005);
  EXPECT_EQ(loop->closes[2].code, 1000);
}

TEST_F(LineSession, GapInTheNumbersReloadsAndRepeatsAreDropped) {
  auto loop = up_loop();
  push_events(1, 2);
  line->repeat_last(1);
  line->skip(1);
  push_events(4, 4);
  ASSERT_TRUE(loop->run_until([&] { return loop->delivered.size() == 3; }));
  EXPECT_EQ(delivered_numbers(*loop), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(loop->count("reload"), 1u);
}

TEST_F(LineSession, RefusedTokenIsRefreshedOnce) {
  auto loop = up_loop();
  service->expire_tokens();
  // The refreshed token is refused once more before a ready: that one backs off instead.
  line->on_next_hello({harness::HelloOutcome::Kind::close, 4401, "token"});
  line->end_all(harness::WsOutgoing::close(4401, "token"));
  ASSERT_TRUE(loop->run_until([&] { return loop->count("reconnected") == 1; }));
  EXPECT_EQ(loop->count("refresh"), 1u);
  ASSERT_EQ(loop->closes.size(), 2u);
  EXPECT_EQ(loop->closes[1], (LineInput::Closed{4401, "token"}));
  EXPECT_EQ(loop->connects, 3u);
  EXPECT_FALSE(loop->machine.token_refresh_tried);
}

TEST_F(LineSession, SessionOverAndVersionRefusedStopTheLine) {
  for (const std::uint16_t code : {4403, 4426}) {
    SCOPED_TRACE(code);
    auto loop = up_loop();
    line->end_all(harness::WsOutgoing::close(code, ""));
    ASSERT_TRUE(loop->run_until([&] { return loop->machine.down_reason.has_value(); }));
    EXPECT_EQ(loop->machine.down_reason,
              code == 4403 ? DownReason::session_over : DownReason::version_refused);
    EXPECT_EQ(loop->statuses.back(), LineStatus::off);
    // Nothing is tried again.
    const auto connects = loop->connects;
    EXPECT_FALSE(loop->run_until([&] { return loop->connects > connects; }, 700ms));
  }
}

TEST_F(LineSession, RetryHintDelaysTheNextAttempt) {
  auto loop = up_loop();
  line->end_all(harness::WsOutgoing::close(4429, "retry=1"));
  const auto lost_at = LineLoop::now();
  ASSERT_TRUE(loop->run_until([&] { return loop->count("lost") == 1; }));
  ASSERT_TRUE(loop->run_until([&] { return loop->count("reconnected") == 1; }));
  // Jitter 0.5: one second exactly, give or take the polling.
  EXPECT_GE(LineLoop::now() - lost_at, 1000);
}

TEST_F(LineSession, SilentLineIsClosedAndReconnected) {
  auto loop = up_loop();
  line->set_silent(true);
  ASSERT_TRUE(loop->run_until([&] { return loop->count("lost") == 1; }, 5s));
  line->set_silent(false);
  ASSERT_TRUE(loop->run_until([&] { return loop->count("reconnected") == 1; }, 5s));
}

TEST_F(LineSession, AttemptThatNeverGetsItsReadyIsRetried) {
  auto loop = up_loop();  // the silence window is now 1 s
  line->on_next_hello({harness::HelloOutcome::Kind::never_ready, 0, ""});
  line->end_all(harness::WsOutgoing::drop());
  ASSERT_TRUE(loop->run_until([&] { return loop->count("reconnected") == 1; }, 8s));
  // Connections: the first line, the silent attempt, the one that got its ready.
  EXPECT_EQ(loop->connects, 3u);
  EXPECT_EQ(loop->machine.main_slot.attempts, 0u);
}

}  // namespace
}  // namespace tivak::core::line::testing
