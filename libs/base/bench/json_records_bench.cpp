// Reading line payloads into records: our record layer straight from the text, against
// nlohmann's parser followed by a hand mapping into the same records (and, for reference,
// our own parser followed by the value road). Prints MB/s of each road, the ratio, and heap
// allocations per record.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/json.hpp"
#include "hand_mapping.hpp"
#include "line_payloads.hpp"

// Every heap allocation of the program is counted, so a road's allocations per record can be
// read off. The benchmark is single-threaded; relaxed load and store keep the count cheap.
namespace {
std::atomic<std::size_t> allocation_count{0};
}

void* operator new(std::size_t size) {
  allocation_count.store(allocation_count.load(std::memory_order_relaxed) + 1,
                         std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
// Not inlined: the compiler would otherwise see free() meet a pointer from new and warn.
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace tivak::base::json::samples {
namespace {

std::size_t allocations() {
  return allocation_count.load(std::memory_order_relaxed);
}

// ---- the payload kinds ----------------------------------------------------------------------

template <class T>
struct Kind;

template <>
struct Kind<Message> {
  static constexpr const char* name = "messages";
  static constexpr std::size_t bytes = 6 << 20;
  static Message make(PayloadMaker& m) { return m.message(); }
  template <class J>
  static Message map(const J& j) {
    return hand::message(j);
  }
};
template <>
struct Kind<MembersPage> {
  static constexpr const char* name = "members";
  static constexpr std::size_t bytes = 3 << 20;
  static MembersPage make(PayloadMaker& m) { return m.members_page(); }
  template <class J>
  static MembersPage map(const J& j) {
    return hand::members_page(j);
  }
};
template <>
struct Kind<Digest> {
  static constexpr const char* name = "digests";
  static constexpr std::size_t bytes = 3 << 20;
  static Digest make(PayloadMaker& m) { return m.digest(); }
  template <class J>
  static Digest map(const J& j) {
    return hand::digest(j);
  }
};

template <class T>
const Payloads& payloads() {
  static const Payloads set = [] {
    PayloadMaker maker(0x7469766b ^ Kind<T>::bytes);
    return make_payloads(Kind<T>::bytes, [&] { return Kind<T>::make(maker); });
  }();
  return set;
}

// ---- the roads ------------------------------------------------------------------------------

template <class T>
T by_record_layer(std::string_view line) {
  auto r = from_text<T>(line);
  if (!r) {
    fmt::print(stderr, "record layer refused a payload: {}\n", r.error().text());
    std::abort();
  }
  return std::move(*r);
}

template <class T>
T by_value_road(std::string_view line) {
  auto value = parse(line);
  if (!value) std::abort();
  auto r = from_value<T>(std::move(*value));
  if (!r) {
    fmt::print(stderr, "value road refused a payload: {}\n", r.error().text());
    std::abort();
  }
  return std::move(*r);
}

template <class T, class J>
T by_nlohmann(std::string_view line) {
  return Kind<T>::template map<J>(J::parse(line));
}

enum class Road { record_layer, nlohmann_then_map, nlohmann_ordered_then_map, parse_then_value };

constexpr const char* road_name(Road road) {
  switch (road) {
    case Road::record_layer:
      return "record_layer_from_text";
    case Road::nlohmann_then_map:
      return "nlohmann_json_parse_then_map";
    case Road::nlohmann_ordered_then_map:
      return "nlohmann_ordered_parse_then_map";
    case Road::parse_then_value:
      return "our_parse_then_from_value";
  }
  return "";
}

template <class T>
T read(Road road, std::string_view line) {
  switch (road) {
    case Road::record_layer:
      return by_record_layer<T>(line);
    case Road::nlohmann_then_map:
      return by_nlohmann<T, nlohmann::json>(line);
    case Road::nlohmann_ordered_then_map:
      return by_nlohmann<T, nlohmann::ordered_json>(line);
    case Road::parse_then_value:
      return by_value_road<T>(line);
  }
  std::abort();
}

// Every road must give the same records, or the comparison means nothing. nlohmann::json keeps
// object keys sorted, so its maps come out in another order; they are compared sorted.
template <class T>
T sorted_maps(T record) {
  if constexpr (requires { record.presence.begin(); }) {
    auto by_key = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(record.presence.begin(), record.presence.end(), by_key);
    std::sort(record.activity.begin(), record.activity.end(), by_key);
  }
  return record;
}

template <class T>
void check_roads_agree() {
  for (std::string_view line : payloads<T>().lines) {
    const T expected = by_record_layer<T>(line);
    for (Road road :
         {Road::nlohmann_then_map, Road::nlohmann_ordered_then_map, Road::parse_then_value}) {
      const T got = read<T>(road, line);
      const bool same = road == Road::nlohmann_then_map ? sorted_maps(got) == sorted_maps(expected)
                                                        : got == expected;
      if (!same) {
        fmt::print(stderr, "{} reads a {} payload differently:\n{}\n", road_name(road),
                   Kind<T>::name, line);
        std::abort();
      }
    }
  }
}

// ---- figures --------------------------------------------------------------------------------

struct Figure {
  double mb_per_s = 0;
  double allocations_per_record = 0;
};

// Allocations that the records themselves hold: those of copying them, one block per kept
// string beyond the small-string buffer and per non-empty list.
template <class T>
double kept_allocations_per_record() {
  std::vector<T> records;
  for (std::string_view line : payloads<T>().lines)
    records.push_back(by_record_layer<T>(line));
  const std::size_t before = allocations();
  for (const T& r : records) {
    T copy = r;
    benchmark::DoNotOptimize(copy);
  }
  return static_cast<double>(allocations() - before) / static_cast<double>(records.size());
}

template <class T>
void register_road(Road road, std::map<std::string, Figure>& figures) {
  const std::string name = fmt::format("{}/{}", road_name(road), Kind<T>::name);
  benchmark::RegisterBenchmark(name.c_str(), [road, name, &figures](benchmark::State& state) {
    const Payloads& set = payloads<T>();
    std::size_t records = 0;
    const std::size_t before = allocations();
    for (auto _ : state) {
      for (std::string_view line : set.lines) {
        T r = read<T>(road, line);
        benchmark::DoNotOptimize(r);
      }
      records += set.lines.size();
    }
    const double per_record =
        static_cast<double>(allocations() - before) / static_cast<double>(records);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * set.text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(records));
    state.counters["allocs/record"] = per_record;
    figures[name].allocations_per_record = per_record;
  })->Unit(benchmark::kMillisecond);
}

// Notes each run's throughput (decimal MB per second of real time) beside the console output.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  explicit FigureReporter(std::map<std::string, Figure>& figures) : figures_(figures) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const auto bytes = run.counters.find("bytes_per_second");
      if (bytes == run.counters.end()) continue;
      figures_[run.benchmark_name()].mb_per_s = bytes->second.value / 1e6;
    }
  }

 private:
  std::map<std::string, Figure>& figures_;
};

template <class T>
void print_summary(const std::map<std::string, Figure>& figures, double& ours_seconds,
                   double& theirs_seconds) {
  const auto figure = [&](Road road) {
    auto it = figures.find(fmt::format("{}/{}", road_name(road), Kind<T>::name));
    return it == figures.end() ? Figure{} : it->second;
  };
  const Figure ours = figure(Road::record_layer);
  const Figure plain = figure(Road::nlohmann_then_map);
  const Figure ordered = figure(Road::nlohmann_ordered_then_map);
  const Figure value_road = figure(Road::parse_then_value);
  const Figure& best = plain.mb_per_s >= ordered.mb_per_s ? plain : ordered;
  if (ours.mb_per_s <= 0 || best.mb_per_s <= 0) return;
  const double mb = static_cast<double>(payloads<T>().text.size()) / 1e6;
  ours_seconds += mb / ours.mb_per_s;
  theirs_seconds += mb / best.mb_per_s;
  fmt::print(
      "{:<9} {:>7.2f} MB {:>6} records | record layer {:>7.1f} MB/s {:>6.1f} allocs/rec "
      "(kept {:.1f}) | nlohmann+map {:>6.1f} MB/s {:>6.1f} allocs/rec, ordered {:>6.1f} MB/s "
      "{:>6.1f} allocs/rec | our parse+value {:>6.1f} MB/s | ratio {:.2f}x\n",
      Kind<T>::name, mb, payloads<T>().lines.size(), ours.mb_per_s, ours.allocations_per_record,
      kept_allocations_per_record<T>(), plain.mb_per_s, plain.allocations_per_record,
      ordered.mb_per_s, ordered.allocations_per_record, value_road.mb_per_s,
      ours.mb_per_s / best.mb_per_s);
}

template <class... Ts>
int run(int argc, char** argv) {
  (check_roads_agree<Ts>(), ...);
  std::map<std::string, Figure> figures;
  for (Road road : {Road::record_layer, Road::nlohmann_then_map, Road::nlohmann_ordered_then_map,
                    Road::parse_then_value}) {
    (register_road<Ts>(road, figures), ...);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FigureReporter reporter(figures);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  fmt::print("\nRecord layer against the faster of nlohmann::json / ordered_json parse + map:\n");
  double ours_seconds = 0;
  double theirs_seconds = 0;
  (print_summary<Ts>(figures, ours_seconds, theirs_seconds), ...);
  if (ours_seconds > 0) {
    fmt::print("all kinds: record layer {:.2f}x the parse-then-map road\n",
               theirs_seconds / ours_seconds);
  }
  return 0;
}

}  // namespace
}  // namespace tivak::base::json::samples

int main(int argc, char** argv) {
  using namespace tivak::base::json::samples;
  return run<Message, MembersPage, Digest>(argc, argv);
}
