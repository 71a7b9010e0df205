#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/state/telemetry_budget.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;

class FakeClock final : public Clock {
 public:
  std::int64_t now_ms() const override { return wall; }
  std::uint64_t elapsed_ms() const override { return elapsed; }
  boost::asio::awaitable<void> sleep_until(std::uint64_t) const override { co_return; }
  std::int64_t wall = 1'700'000'000'000;
  std::uint64_t elapsed = 0;
};

struct TelemetryTest : ::testing::Test {
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::atomic<int> wakes{0};
  Telemetry telemetry{clock,
                      {"session", "native", "9.4.1"},
                      {[](std::optional<json::Value> f) {
                         if (f) (*f)["scrubbed"] = true;
                         return f;
                       },
                       [](std::optional<std::string> d) {
                         return d ? std::optional<std::string>("[" + *d + "]") : d;
                       }},
                      [this] { ++wakes; }};

  void push(std::string_view kind, TelemetryLevel level = TelemetryLevel::info) {
    telemetry.push_row(level, kind, std::nullopt, std::nullopt);
  }
  std::size_t queued() {
    return telemetry.with_queue([](TelemetryQueue& q) { return q.rows.size(); });
  }
  void flush() {
    telemetry.with_queue([](TelemetryQueue& q) {
      q.rows.clear();
      q.deadline_armed = false;
    });
  }
};

TEST(TelemetryExempt, KindsAndLevels) {
  using L = TelemetryLevel;
  EXPECT_TRUE(is_exempt_row(L::info, "app.start"));
  EXPECT_TRUE(is_exempt_row(L::info, "hub.reconnect"));
  EXPECT_FALSE(is_exempt_row(L::warn, "voice.join"));
  EXPECT_TRUE(is_exempt_row(L::info, "log.panic"));
  EXPECT_TRUE(is_exempt_row(L::error, "log.panic"));
  EXPECT_FALSE(is_exempt_row(L::error, "log.error"));
  EXPECT_FALSE(is_exempt_row(L::info, "stream.share.started"));
  EXPECT_EQ(level_name(L::warn), "warn");
}

TEST_F(TelemetryTest, RowsAreScrubbedStampedAndNumbered) {
  json::Value fields = json::Object{};
  fields["k"] = "v";
  telemetry.push_row(TelemetryLevel::warn, "voice.device", "detail", fields);
  telemetry.with_queue([&](TelemetryQueue& q) {
    const QueuedRow& row = q.rows.front();
    EXPECT_EQ(row.kind, "voice.device");
    EXPECT_EQ(row.detail, "[detail]");
    EXPECT_EQ((*row.fields)["scrubbed"], true);
    EXPECT_EQ(row.at_ms, clock->wall);
    EXPECT_EQ(row.seq, 1u);
    EXPECT_EQ(row.texts->app_version, "9.4.1");
  });
}

TEST_F(TelemetryTest, OffDropsEverything) {
  telemetry.set_off(true);
  push("app.start");
  EXPECT_EQ(queued(), 0u);
  EXPECT_EQ(wakes, 0);
}

TEST_F(TelemetryTest, CapReplacesTheFirstRefusedRowOnce) {
  telemetry.with_queue([](TelemetryQueue& q) { q.counted = TelemetryQueue::kCap - 1; });
  push("ui.click");                         // the 10000th: accepted
  push("ui.scroll", TelemetryLevel::warn);  // the 10001st: replaced
  push("ui.click");                         // vanishes
  push("app.start");                        // exempt: still accepted
  telemetry.with_queue([](TelemetryQueue& q) {
    ASSERT_EQ(q.rows.size(), 3u);
    EXPECT_EQ(q.rows[1].kind, "telemetry.capped");
    EXPECT_EQ(q.rows[1].level, TelemetryLevel::warn);
    EXPECT_EQ(json::dump(*q.rows[1].fields), R"({"cap":10000,"firstRefused":"ui.scroll"})");
    EXPECT_EQ(q.rows[1].seq, 2u);
    EXPECT_EQ(q.rows[2].seq, 3u);
    EXPECT_TRUE(q.capped);
  });
}

TEST_F(TelemetryTest, DeadlineAndEarlyWake) {
  clock->elapsed = 100;
  push("app.start");
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(telemetry.with_queue([](TelemetryQueue& q) { return q.deadline; }), 5100u);
  for (int i = 2; i <= 19; ++i)
    push("app.start");
  EXPECT_EQ(wakes, 1);
  push("app.start");  // the 20th
  EXPECT_EQ(wakes, 2);
  push("app.start");
  EXPECT_EQ(wakes, 2);

  clock->elapsed = 300;
  telemetry.push_row(TelemetryLevel::error, "log.panic", std::nullopt, std::nullopt, [] {});
  EXPECT_EQ(wakes, 3);
  EXPECT_EQ(telemetry.with_queue([](TelemetryQueue& q) { return q.deadline; }), 300u);

  flush();
  push("app.start");  // first after a flush: a new deadline
  EXPECT_EQ(wakes, 4);
  EXPECT_EQ(telemetry.with_queue([](TelemetryQueue& q) { return q.deadline; }), 5300u);
}

TEST_F(TelemetryTest, FullRingDropsTheOldestOrdinaryRow) {
  push("app.start");
  push("ui.old");
  for (int i = 0; i < 998; ++i)
    push("app.start");
  ASSERT_EQ(queued(), 1000u);
  push("ui.new");
  telemetry.with_queue([](TelemetryQueue& q) {
    ASSERT_EQ(q.rows.size(), 1000u);
    EXPECT_EQ(q.rows.front().kind, "app.start");  // the older exempt row stays
    EXPECT_TRUE(std::none_of(q.rows.begin(), q.rows.end(),
                             [](const QueuedRow& r) { return r.kind == "ui.old"; }));
  });
  push("ui.newer");  // now "ui.new" is the oldest ordinary row
  telemetry.with_queue([](TelemetryQueue& q) { EXPECT_EQ(q.rows.back().kind, "ui.newer"); });
  flush();
  for (int i = 0; i < 1001; ++i)
    push("app.start");
  telemetry.with_queue([](TelemetryQueue& q) {
    EXPECT_EQ(q.rows.size(), 1000u);
    EXPECT_EQ(q.rows.front().seq, 1003u + 1u);  // all exempt: the oldest went
  });
}

TEST_F(TelemetryTest, ManyThreadsPushWithoutLosingNumbers) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this] {
      for (int i = 0; i < 200; ++i)
        push("app.start");
    });
  }
  for (auto& t : threads)
    t.join();
  telemetry.with_queue([](TelemetryQueue& q) {
    EXPECT_EQ(q.rows.size(), 800u);
    EXPECT_EQ(q.pushed, 800u);
    for (std::size_t i = 0; i < q.rows.size(); ++i)
      EXPECT_EQ(q.rows[i].seq, i + 1);
  });
}

}  // namespace
}  // namespace tivak::core
