// The line under forced drops: numbered events stream from the loopback service while its
// connections are ended at random points (TCP drops, closes with and without a code); the
// line machine and its connections resume each time. At the end every event must have been
// applied exactly once. Reports the drops, events, reconnects, resumes and reloads.

#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <fmt/format.h>

#include "core/tests/line_session/line_loop.hpp"
#include "harness/service.hpp"

namespace tivak::core::line {
namespace {

using namespace std::chrono_literals;

constexpr int kDrops = 1000;
constexpr std::uint64_t kGroups = 4;

bool g_soak_failed = false;

struct Tally {
  std::size_t delivered = 0;
  std::size_t twice = 0;
  std::size_t missing = 0;
};

// Every (group, number) the service sent after the first ready, against what was applied.
Tally tally(const std::vector<Event>& delivered, const harness::LineService& line) {
  Tally result;
  std::map<std::pair<std::uint64_t, std::uint64_t>, int> seen;
  for (const auto& event : delivered) {
    const auto& payload = event.get<Other>()->payload;
    ++seen[{payload.at("g").get<std::uint64_t>(), payload.at("i").get<std::uint64_t>()}];
  }
  result.delivered = delivered.size();
  for (const auto& [key, times] : seen)
    result.twice += static_cast<std::size_t>(times - 1);
  for (std::uint64_t group = 1; group <= kGroups; ++group) {
    for (std::uint64_t n = 2; n <= line.last_number(group); ++n) {
      if (!seen.contains({group, n})) ++result.missing;
    }
  }
  return result;
}

void BM_LineSoak(benchmark::State& state) {
  for (auto _ : state) {
    auto service = harness::Service::start().value();
    auto& line = service->serve_line();
    const std::string token = service->issue_token("soak");
    // Each group's first event comes before the session: the line starts after it.
    for (std::uint64_t group = 1; group <= kGroups; ++group)
      line.event(group, "soak.event", fmt::format(R"({{"g":{},"i":1}})", group));

    std::mt19937_64 rng(20240611);
    testing::LineLoop::Options options;
    options.api_base = service->base();
    options.token = [&] { return token; };
    // Short jittered waits keep a thousand reconnects brief.
    options.jitter = [&rng] { return std::uniform_real_distribution<double>(0.0, 0.02)(rng); };
    testing::LineLoop loop(std::move(options));
    loop.start();
    if (!loop.run_until([&] { return loop.machine.status == LineStatus::up; })) {
      state.SkipWithError("the line never came up");
      g_soak_failed = true;
      return;
    }

    std::atomic<bool> producing{true};
    std::thread producer([&] {
      std::mt19937_64 local(7);
      std::vector<std::uint64_t> next(kGroups + 1, 2);
      while (producing) {
        const std::uint64_t group = 1 + local() % kGroups;
        line.event(group, "soak.event", fmt::format(R"({{"g":{},"i":{}}})", group, next[group]++));
        std::this_thread::sleep_for(300us);
      }
    });
    std::atomic<int> drops{0};
    std::thread dropper([&] {
      std::mt19937_64 local(11);
      const std::vector<harness::WsOutgoing> ends = {
          harness::WsOutgoing::drop(), harness::WsOutgoing::close_without_code(),
          harness::WsOutgoing::close(1000, "bye"), harness::WsOutgoing::close(1001, "going")};
      while (drops < kDrops) {
        std::this_thread::sleep_for(std::chrono::microseconds(local() % 15000));
        if (line.end_all(ends[local() % ends.size()]) > 0) ++drops;
      }
    });

    const auto started = std::chrono::steady_clock::now();
    const bool dropped_all = loop.run_until([&] { return drops >= kDrops; }, 600s);
    dropper.join();
    producing = false;
    producer.join();
    // Let the last reconnect settle and the stream drain.
    const bool settled = loop.run_until(
        [&] {
          if (loop.machine.status != LineStatus::up) return false;
          return tally(loop.delivered, line).missing == 0;
        },
        30s);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const Tally result = tally(loop.delivered, line);

    state.counters["drops"] = drops.load();
    state.counters["events"] = static_cast<double>(result.delivered);
    state.counters["applied_twice"] = static_cast<double>(result.twice);
    state.counters["missing"] = static_cast<double>(result.missing);
    state.counters["reconnects"] = static_cast<double>(loop.count("reconnected"));
    state.counters["resumed"] = static_cast<double>(line.resumes());
    state.counters["reloads"] = static_cast<double>(loop.count("reload"));
    state.counters["connections"] = static_cast<double>(loop.connects);
    state.counters["seconds"] = seconds;
    if (!dropped_all || !settled || result.twice != 0 || result.missing != 0) {
      g_soak_failed = true;
      state.SkipWithError(
          fmt::format("{} applied twice, {} missing", result.twice, result.missing).c_str());
    }
  }
}
BENCHMARK(BM_LineSoak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace tivak::core::line

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return tivak::core::line::g_soak_failed ? 1 : 0;
}
