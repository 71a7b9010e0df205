#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/wisps/wisp_runs.hpp"

namespace tivak::core {
namespace {

WispRun run(std::string id, std::optional<std::string> message, std::int64_t expires_at = 1000) {
  WispRun r;
  r.id = std::move(id);
  r.channel_id = "c";
  r.wisp_id = "w";
  r.wisp_name = "Wisp";
  r.message = std::move(message);
  r.expires_at = expires_at;
  return r;
}

std::vector<std::string> line_ids(const WispRuns& runs, const std::string& message) {
  std::vector<std::string> ids;
  for (const auto& r : runs.lines.at(message).runs)
    ids.push_back(r.id);
  return ids;
}

TEST(WispRuns, AnAnswerBeforeTheStartMakesTheRunStartAnswered) {
  WispRuns runs;
  answer_run(runs, "r1", 100);
  answer_run(runs, "r1", 900);  // the first answer's time stays
  EXPECT_EQ(runs.early.at("r1"), 100);

  start_run(runs, run("r1", "m"));
  EXPECT_TRUE(runs.runs.at("r1").answered);
  EXPECT_FALSE(runs.early.contains("r1"));
  EXPECT_FALSE(runs.lines.contains("m"));  // never waited for under its message
}

TEST(WispRuns, AnsweringTakesTheRunOffItsLineOnce) {
  WispRuns runs;
  start_run(runs, run("a", "m"));
  start_run(runs, run("b", "m"));
  runs.lines.at("m").runs.push_back(run("a", "m"));  // the same run twice on one line
  set_press(runs, "m", "vote", true);

  answer_run(runs, "a", 5);
  EXPECT_TRUE(runs.runs.at("a").answered);
  EXPECT_EQ(line_ids(runs, "m"), std::vector<std::string>{"b"});
  EXPECT_EQ(runs.lines.at("m").pressing.size(), 1u);

  // A second answer changes nothing, nor is it remembered as early.
  answer_run(runs, "a", 6);
  EXPECT_FALSE(runs.early.contains("a"));

  answer_run(runs, "b", 7);
  EXPECT_TRUE(line_ids(runs, "m").empty());  // the empty line stays
}

TEST(WispRuns, APlainCommandTouchesNoLine) {
  WispRuns runs;
  start_run(runs, run("p", std::nullopt));
  answer_run(runs, "p", 1);
  EXPECT_TRUE(runs.runs.at("p").answered);
  EXPECT_TRUE(runs.lines.empty());
}

TEST(WispRuns, PressesSettleAndStartTheirRun) {
  WispRuns runs;
  set_press(runs, "m", "b", true);
  set_press(runs, "m", "a", std::nullopt);
  runs.lines.at("m").pressing.at("b").recounted = true;
  set_press(runs, "m", "b", false);
  EXPECT_EQ(runs.lines.at("m").pressing.at("b").on, false);
  EXPECT_FALSE(runs.lines.at("m").pressing.at("b").recounted);
  EXPECT_EQ(runs.lines.at("m").pressing.begin()->first, "a");  // ordered by action

  settle_press(runs, "m", "b", run("r", "m"));
  EXPECT_FALSE(runs.lines.at("m").pressing.contains("b"));
  EXPECT_EQ(line_ids(runs, "m"), std::vector<std::string>{"r"});
  settle_press(runs, "x", "a", std::nullopt);  // no line: nothing made
  EXPECT_FALSE(runs.lines.contains("x"));
}

TEST(WispRuns, RunsLastUntil8000MsAfterExpiryAndEarlyAnswers15000Ms) {
  WispRuns runs;
  start_run(runs, run("a", "m", 1000));
  start_run(runs, run("b", "m", 5000));
  answer_run(runs, "a", 500);
  answer_run(runs, "e", 2000);
  EXPECT_TRUE(runs_waiting(runs));

  EXPECT_FALSE(expire_runs(runs, 8999));
  EXPECT_TRUE(runs.runs.contains("a"));  // answered runs stay until then too
  EXPECT_TRUE(expire_runs(runs, 9000));
  EXPECT_FALSE(runs.runs.contains("a"));
  EXPECT_EQ(line_ids(runs, "m"), std::vector<std::string>{"b"});

  EXPECT_TRUE(expire_runs(runs, 17000));  // e went at 17000, b at 13000
  EXPECT_TRUE(runs.runs.empty());
  EXPECT_TRUE(runs.early.empty());
  EXPECT_TRUE(line_ids(runs, "m").empty());
  EXPECT_FALSE(expire_runs(runs, 99999));

  // A far-future expiry from the service does not wrap around.
  start_run(runs, run("f", std::nullopt, std::numeric_limits<std::int64_t>::max()));
  EXPECT_FALSE(expire_runs(runs, 20000));
}

}  // namespace
}  // namespace tivak::core
