#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/actor/timers.hpp"
#include "core/change.hpp"
#include "core/crash.hpp"
#include "core/site.hpp"
#include "core/system_clock.hpp"

namespace tivak::core {
namespace {

TEST(SiteOfHost, LastTwoLabelsOrTheLiteral) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"x.y.z", "y.z"},         {"y.z", "y.z"},           {"v.w.x.y.z", "y.z"},
      {"local", "local"},       {"127.0.0.1", "127.0.0.1"}, {"[::1]", "[::1]"},
      {"10.0.0.256", "10.0.0.256"}, {"y.z.", "z."},       {"x..z", ".z"},
      {"", ""},
  };
  for (const auto& [host, site] : cases) EXPECT_EQ(site_of_host(host), site) << host;
}

TEST(CrashReport, TextAndFile) {
  EXPECT_EQ(crash::report_text("boom", std::nullopt, ""), "Error: boom");
  EXPECT_EQ(crash::report_text("boom", std::nullopt, "  \n \n"), "Error: boom");
  EXPECT_EQ(crash::report_text("boom", "a.cpp:3:1", "  0: f\n  1: g\n\n"),
            "Error: boom\n    at a.cpp:3:1\n\nStack:\n  0: f\n  1: g");

  char pattern[] = "/tmp/tivak-crash-XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(pattern);
  const auto folder = dir / "a" / "b";
  crash::write_pending(folder, "a much longer first report");
  crash::write_pending(folder, "second");
  std::ifstream in(folder / "crash-pending.txt");
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "second");
  crash::write_pending("/proc/no-such-folder", "lost");  // never fails
  std::filesystem::remove_all(dir);
}

TEST(ChangeEquality, PendingListKeepsFirstAppearances) {
  std::vector<Change> pending;
  push_change(pending, Change::plain(ChangeKind::line));
  push_change(pending, Change::about(ChangeKind::channels, "s1"));
  push_change(pending, Change::plain(ChangeKind::line));
  push_change(pending, Change::about(ChangeKind::channels, "s2"));
  push_change(pending, Change::about(ChangeKind::channels, "s1"));
  push_change(pending, Change::plain(ChangeKind::line));
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].kind(), ChangeKind::line);
  EXPECT_EQ(pending[2].id(), "s2");

  ToastChange a;
  a.kind = 1;
  a.names = {"a", "b"};
  ToastChange b = a;
  b.names = {"b", "a"};
  ToastChange c = a;
  c.author = "";
  push_change(pending, Change::toast(a));
  push_change(pending, Change::toast(b));
  push_change(pending, Change::toast(c));
  push_change(pending, Change::toast(a));
  EXPECT_EQ(pending.size(), 6u);

  EXPECT_EQ(Change::opened(Prompt::form_sheet("f1")), Change::opened(Prompt::form_sheet("f1")));
  EXPECT_FALSE(Change::opened(Prompt::form_sheet("f1")) == Change::closed(Prompt::form_sheet("f1")));
  EXPECT_EQ(Prompt::capture_fault(), Prompt::capture_fault());
  EXPECT_FALSE(Prompt::call_card(1) == Prompt::call_card(2));
  EXPECT_EQ(change_name(ChangeKind::voice_roster), "voice_roster");
  EXPECT_EQ(static_cast<int>(ChangeKind::closed), 27);
}

TEST(ActorTimers, KeysMapAndClockWatch) {
  Timers timers;
  const auto silence = [](std::uint64_t c) {
    return TimerKey::for_line({LineTimer::Kind::silence, c, 0});
  };
  timers.set(silence(1), 100);
  timers.set(silence(1), 300);  // same key: replaced
  timers.set(TimerKey::about(TimerKey::Kind::read_mark, "c1"), 200);
  timers.set(TimerKey::about(TimerKey::Kind::read_mark, "c2"), 50);
  EXPECT_EQ(timers.size(), 3u);
  EXPECT_EQ(timers.earliest(), 50);
  auto due = timers.take_due(200);
  EXPECT_EQ(due.size(), 2u);
  EXPECT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers.deadline(silence(1)), 300);
  timers.shift(-100);
  EXPECT_EQ(timers.deadline(silence(1)), 200);

  ClockWatch watch;
  EXPECT_EQ(watch.check(1'000'000, 0), std::nullopt);
  EXPECT_EQ(watch.check(1'000'000 + 5'000 - 500, 5'000), std::nullopt);  // back by half a second
  EXPECT_EQ(watch.check(1'000'000 + 10'000 - 500 - 600'000, 10'000), -600'000);
  EXPECT_EQ(watch.check(2'000'000'000, 11'000), std::nullopt);  // forward is not corrected
}

TEST(SystemClockTest, RemainingWait) {
  using namespace std::chrono;
  EXPECT_EQ(SystemClock::remaining_ms(0, nanoseconds(0)), 0u);
  EXPECT_EQ(SystemClock::remaining_ms(1500, nanoseconds(0)), 1500u);
  EXPECT_EQ(SystemClock::remaining_ms(1500, milliseconds(1200) + nanoseconds(999'999)), 300u);
  EXPECT_EQ(SystemClock::remaining_ms(1500, seconds(2)), 0u);
  EXPECT_EQ(SystemClock::remaining_ms(1500, nanoseconds(-5)), 1500u);
  SystemClock clock;
  EXPECT_LT(clock.elapsed_ms(), 1000u);
}

}  // namespace
}  // namespace tivak::core
