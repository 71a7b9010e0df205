// The line under forced drops, through the whole core: numbered events stream from the
// loopback service while its connections are ended at random points (TCP drops, closes with
// and without a code); the actor's line driver reconnects and resumes each time. At the end
// every event must have been applied exactly once. Reports the drops, events, reconnects,
// resumes and reloads.

#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include <fmt/format.h>

#include "core/core.hpp"
#include "core/line/driver/line_client.hpp"
#include "harness/service.hpp"

namespace tivak::core::line {
namespace {

using namespace std::chrono_literals;
using core::Client;

constexpr int kDrops = 1000;
constexpr std::uint64_t kGroups = 4;

bool g_soak_failed = false;

struct Tally {
  std::size_t delivered = 0;
  std::size_t twice = 0;
  std::size_t missing = 0;
};

using Applied = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// Every (group, number) the service sent after the first ready, against what was applied.
Tally tally(const Applied& delivered, const harness::LineService& line) {
  Tally result;
  std::map<std::pair<std::uint64_t, std::uint64_t>, int> seen;
  for (const auto& applied : delivered)
    ++seen[applied];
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

// What the driver did, as its observer on the actor saw it.
struct Seen {
  std::mutex mutex;
  Applied delivered;
  std::size_t reconnects = 0;
  std::size_t reloads = 0;
  std::size_t connects = 0;
  bool up = false;

  void take(const LineAction& action) {
    std::lock_guard lock(mutex);
    if (const auto* deliver = action.get<LineAction::Deliver>()) {
      if (const auto* other = deliver->event.get<Other>()) {
        delivered.emplace_back(other->payload.at("g").get<std::uint64_t>(),
                               other->payload.at("i").get<std::uint64_t>());
      }
    } else if (action.get<LineAction::Reconnected>()) {
      ++reconnects;
    } else if (action.get<LineAction::Reload>()) {
      ++reloads;
    } else if (action.get<LineAction::Connect>()) {
      ++connects;
    } else if (const auto* status = action.get<LineAction::Status>()) {
      up = status->status == LineStatus::up;
    }
  }
  template <class F>
  auto read(F f) {
    std::lock_guard lock(mutex);
    return f(*this);
  }
};

bool wait_until(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// The REST side as the line needs it: the service's token.
class SoakRest final : public ApiRest {
 public:
  explicit SoakRest(std::string token) : token_(std::move(token)) {}
  std::optional<std::string> token() const override { return token_; }

 private:
  std::string token_;
};

void BM_LineSoak(benchmark::State& state) {
  for (auto _ : state) {
    auto service = harness::Service::start().value();
    auto& line = service->serve_line();
    // Each group's first event comes before the session: the line starts after it.
    for (std::uint64_t group = 1; group <= kGroups; ++group)
      line.event(group, "soak.event", fmt::format(R"({{"g":{},"i":1}})", group));

    auto seen = std::make_shared<Seen>();
    CoreOptions options;
    options.api_base = service->base();
    // Short jittered waits keep a thousand reconnects brief.
    auto rng = std::make_shared<std::mt19937_64>(20240611);
    options.line_jitter = [rng] { return std::uniform_real_distribution<double>(0.0, 0.02)(*rng); };
    State signed_in;
    signed_in.auth.user_id = "soak";
    // No data folder: nothing of the user's is read or written.
    Client client =
        launch(runtime::start_thread(), std::make_shared<SoakRest>(service->issue_token("soak")),
               std::move(signed_in), std::nullopt, std::nullopt, options);
    client.send([seen](Actor& actor, State& st) {
      actor.line().observer = [seen](const LineAction& action) { seen->take(action); };
      start_line(actor, st);
    });
    if (!wait_until([&] { return seen->read([](Seen& s) { return s.up; }); }, 10s)) {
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
    const bool dropped_all = wait_until([&] { return drops >= kDrops; }, 600s);
    dropper.join();
    producing = false;
    producer.join();
    // Let the last reconnect settle and the stream drain.
    const bool settled = wait_until(
        [&] {
          return seen->read([&](Seen& s) { return s.up && tally(s.delivered, line).missing == 0; });
        },
        30s);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const Tally result = seen->read([&](Seen& s) { return tally(s.delivered, line); });

    state.counters["drops"] = drops.load();
    state.counters["events"] = static_cast<double>(result.delivered);
    state.counters["applied_twice"] = static_cast<double>(result.twice);
    state.counters["missing"] = static_cast<double>(result.missing);
    state.counters["reconnects"] =
        static_cast<double>(seen->read([](Seen& s) { return s.reconnects; }));
    state.counters["resumed"] = static_cast<double>(line.resumes());
    state.counters["reloads"] = static_cast<double>(seen->read([](Seen& s) { return s.reloads; }));
    state.counters["connections"] =
        static_cast<double>(seen->read([](Seen& s) { return s.connects; }));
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
