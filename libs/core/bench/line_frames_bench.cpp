// Whole line frames of mixed events through the envelope and the event set, as the line
// session reads them: the throughput of the live line's reading path.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/line/frame.hpp"

namespace tivak::core::line {
namespace {

class FrameMaker {
 public:
  explicit FrameMaker(std::uint64_t seed) : rng_(seed) {
    for (int i = 0; i < 40; ++i)
      users_.push_back(uuid());
    for (int i = 0; i < 12; ++i)
      channels_.push_back(uuid());
  }

  // One frame text; the mix leans on messages, as a busy server's line does.
  std::string frame() {
    const auto roll = below(100);
    if (roll < 40) return wrap("message", json::to_text(message()));
    if (roll < 55) return wrap("typing", json::to_text(Typing{pick(channels_), pick(users_)}));
    if (roll < 65) return wrap("reaction", json::to_text(reaction()));
    if (roll < 73) return wrap("presence", json::to_text(presence()));
    if (roll < 80) return wrap("message.edit", json::to_text(edit()));
    if (roll < 86) return wrap("unread", json::to_text(unread()));
    if (roll < 91) return wrap("member", json::to_text(member()));
    if (roll < 95) return wrap("seat", json::to_text(seat()));
    if (roll < 98) return wrap("digest", json::to_text(digest()));
    return wrap("card.live", json::to_text(live_card()));
  }

 private:
  std::string wrap(std::string_view name, const std::string& payload) {
    return R"({"t":")" + std::string(name) + R"(","c":1,"n":)" + std::to_string(++sequence_) +
           R"(,"d":)" + payload + "}";
  }

  std::uint64_t below(std::uint64_t n) { return rng_() % n; }
  bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
  Uuid uuid() {
    std::array<std::uint8_t, 16> bytes{};
    for (auto& b : bytes)
      b = static_cast<std::uint8_t>(rng_());
    return Uuid(bytes);
  }
  Uuid pick(const std::vector<Uuid>& from) { return from[below(from.size())]; }
  std::string words(int min, int max) {
    static constexpr std::array<std::string_view, 12> kWords = {
        "the",   "line",   "reads",      "frames",  "quickly",   "café",
        "voice", "server", "\"quoted\"", "emoji 🎉", "tab\there", "new\nline"};
    std::string out;
    const auto count = min + static_cast<int>(below(static_cast<std::uint64_t>(max - min + 1)));
    for (int i = 0; i < count; ++i) {
      if (i) out += ' ';
      out += kWords[below(kWords.size())];
    }
    return out;
  }
  std::uint64_t time() { return 1'700'000'000'000'000ULL + below(60'000'000'000ULL); }

  File file() {
    File f;
    f.id = uuid();
    f.url = "https://cdn.example.test/f/" + std::to_string(below(1'000'000)) + ".png";
    f.name = "picture.png";
    f.type = "image/png";
    f.mb = static_cast<double>(below(5000)) / 100.0;
    f.w = static_cast<std::uint32_t>(below(4000));
    f.h = static_cast<std::uint32_t>(below(4000));
    return f;
  }

  Message message() {
    Message m;
    if (chance(80)) m.server = uuid();
    m.id = uuid();
    m.channel = pick(channels_);
    m.author = pick(users_);
    m.name = words(1, 2);
    if (chance(85))
      m.avatar = "https://cdn.example.test/a/" + std::to_string(below(99999)) + ".webp";
    m.text = words(3, 40);
    m.at = time();
    if (chance(10)) {
      Reply& r = m.reply.emplace();
      r.id = uuid();
      r.author = pick(users_);
      r.text = words(2, 12);
    }
    if (chance(30)) {
      for (auto n = 1 + below(3); n > 0; --n)
        m.files.push_back(file());
    }
    if (chance(5)) {
      Card& card = m.card.emplace();
      card.color = "#3366ff";
      for (auto n = 1 + below(4); n > 0; --n) {
        CardBlock& block = card.blocks.emplace_back();
        block.type = CardBlockKindName::text;
        block.text = words(3, 12);
      }
    }
    return m;
  }

  Reaction reaction() {
    Reaction r;
    r.server = uuid();
    r.message = uuid();
    r.channel = pick(channels_);
    r.emoji = "👍";
    r.user = pick(users_);
    r.name = words(1, 2);
    r.on = chance(70);
    return r;
  }

  Presence presence() {
    Presence p;
    p.user = pick(users_);
    p.presence = json::Open<PresenceWord>(chance(50) ? PresenceWord::online : PresenceWord::away);
    if (chance(40)) p.activity = std::optional<std::string>(R"({"kind":"game","name":"Chess"})");
    return p;
  }

  MessageEdit edit() {
    MessageEdit e;
    e.id = uuid();
    e.channel = pick(channels_);
    e.text = words(3, 30);
    e.edited = time();
    return e;
  }

  Unread unread() {
    Unread u;
    u.server = uuid();
    u.channel = pick(channels_);
    u.name = "general";
    u.at = time();
    Preview& p = u.last.emplace();
    p.author = pick(users_);
    p.name = words(1, 2);
    p.text = words(3, 20);
    return u;
  }

  Member member() {
    Member m;
    m.server = uuid();
    m.user = pick(users_);
    m.name = words(1, 2);
    m.avatar = "https://cdn.example.test/a/1.webp";
    m.presence = json::Open<RosterPresence>(RosterPresence::online);
    m.joined = time();
    for (auto n = below(4); n > 0; --n)
      m.role_ids.push_back(uuid());
    return m;
  }

  RosterSeat seat() {
    RosterSeat s;
    s.server = uuid();
    s.channel = pick(channels_);
    s.user = pick(users_);
    s.name = words(1, 2);
    s.since = time();
    s.camera = chance(20);
    return s;
  }

  Digest digest() {
    Digest d;
    d.server = uuid();
    for (auto n = 1 + below(6); n > 0; --n) {
      DigestEntry& e = d.channels.emplace_back();
      e.channel = pick(channels_);
      e.authors.emplace_back(pick(users_), static_cast<std::uint32_t>(1 + below(9)));
      e.at = time();
      Preview& p = e.last.emplace();
      p.author = pick(users_);
      p.text = words(3, 15);
    }
    for (auto n = below(20); n > 0; --n) {
      d.presence.put(pick(users_), json::Open<PresenceWord>(PresenceWord::online));
    }
    return d;
  }

  CardLive live_card() {
    CardLive live;
    live.id = uuid();
    live.channel = pick(channels_);
    Card& card = live.card.emplace();
    for (auto n = 1 + below(3); n > 0; --n) {
      CardBlock& block = card.blocks.emplace_back();
      block.type = CardBlockKindName::text;
      block.key = "k" + std::to_string(n);
      block.text = words(2, 10);
    }
    return live;
  }

  std::mt19937_64 rng_;
  std::vector<Uuid> users_;
  std::vector<Uuid> channels_;
  std::uint64_t sequence_ = 0;
};

const std::vector<std::string>& frames() {
  static const std::vector<std::string> kFrames = [] {
    FrameMaker maker(20240517);
    std::vector<std::string> out;
    for (int i = 0; i < 4000; ++i)
      out.push_back(maker.frame());
    return out;
  }();
  return kFrames;
}

std::int64_t total_bytes() {
  std::int64_t bytes = 0;
  for (const auto& f : frames())
    bytes += static_cast<std::int64_t>(f.size());
  return bytes;
}

void LineFramesFromText(benchmark::State& state) {
  const auto& all = frames();
  for (auto _ : state) {
    for (const auto& text : all) {
      auto envelope = Envelope::read(text);
      if (!envelope) state.SkipWithError("a frame does not read");
      auto frame = Frame::parse_text(*envelope);
      if (!frame) state.SkipWithError("a frame does not read");
      benchmark::DoNotOptimize(frame);
    }
  }
  state.SetBytesProcessed(state.iterations() * total_bytes());
}
BENCHMARK(LineFramesFromText)->Unit(benchmark::kMillisecond);

// The same frames through a parsed value, as the demo line hands them over; parsing the text
// into the value is part of the cost here.
void LineFramesFromValue(benchmark::State& state) {
  const auto& all = frames();
  for (auto _ : state) {
    for (const auto& text : all) {
      auto frame = Frame::parse_value(*json::parse(text));
      if (!frame) state.SkipWithError("a frame does not read");
      benchmark::DoNotOptimize(frame);
    }
  }
  state.SetBytesProcessed(state.iterations() * total_bytes());
}
BENCHMARK(LineFramesFromValue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivak::core::line

BENCHMARK_MAIN();
