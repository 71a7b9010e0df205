#pragma once

// Deterministic line payloads for the reading benchmark: one compact JSON record per line,
// written by our own writer from generated records.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "line_samples.hpp"

namespace tivak::base::json::samples {

// A set of payloads of one kind, one record per line.
struct Payloads {
  std::string text;                     // every line, each ended by '\n'
  std::vector<std::string_view> lines;  // views into `text`, without the newline
};

class PayloadMaker {
 public:
  explicit PayloadMaker(std::uint64_t seed) : rng_(seed) {}

  Message message() {
    Message m;
    if (chance(80)) m.server = uuid();
    m.id = uuid();
    m.channel = pick_uuid(channels_);
    if (chance(10)) m.parent = uuid();
    m.author = pick_uuid(users_);
    if (chance(90)) m.name = name();
    if (chance(85)) m.avatar = "https://cdn.example.test/avatars/" + hex(24) + ".webp";
    m.text = sentence(4, 60);
    m.at = 1'700'000'000'000'000ULL + below(60'000'000'000ULL);
    if (chance(15)) m.edited = m.at + below(3'600'000'000ULL);
    if (chance(10)) {
      Reply& r = m.reply.emplace();
      r.id = uuid();
      r.author = pick_uuid(users_);
      r.name = name();
      r.text = sentence(2, 20);
      if (chance(20)) r.files.push_back(file());
    }
    if (chance(30)) {
      for (int n = 1 + static_cast<int>(below(3)); n > 0; --n)
        m.files.push_back(file());
    }
    if (chance(25)) {
      for (int n = 1 + static_cast<int>(below(2)); n > 0; --n)
        m.embeds.push_back(embed());
    }
    if (chance(30)) {
      for (int n = 1 + static_cast<int>(below(4)); n > 0; --n)
        m.reactions.push_back(reaction());
    }
    if (chance(4)) {
      m.kind = MessageKind::call;
      CallInfo& call = m.call.emplace();
      static constexpr std::array<std::string_view, 4> kStates = {"ongoing", "ended", "missed",
                                                                  "declined"};
      call.state = Open<CallState>::from_text(kStates[below(kStates.size())]);
      call.caller = pick_uuid(users_);
      if (chance(70)) call.seconds = static_cast<std::uint32_t>(below(7200));
    } else if (chance(3)) {
      m.kind = MessageKind::joined;
    }
    if (chance(2)) m.imported = name();
    return m;
  }

  MembersPage members_page() {
    MembersPage page;
    page.server = uuid();
    const int count = 40 + static_cast<int>(below(60));
    for (int i = 0; i < count; ++i) {
      Member m;
      m.server = page.server;
      m.user = pick_uuid(users_);
      m.name = name();
      if (chance(80)) m.avatar = "https://cdn.example.test/avatars/" + hex(24) + ".png";
      if (chance(40)) m.avatar_color = "#" + hex(6);
      if (chance(20)) m.banner = "https://cdn.example.test/banners/" + hex(24) + ".png";
      if (chance(20)) m.banner_color = "#" + hex(6);
      if (chance(30)) m.status = sentence(2, 8);
      if (chance(50)) m.flags = static_cast<std::uint32_t>(below(1u << 12));
      m.presence = presence();
      if (chance(25)) m.activity = activity();
      m.joined = 1'600'000'000'000'000ULL + below(100'000'000'000'000ULL);
      for (int n = static_cast<int>(below(4)); n > 0; --n)
        m.role_ids.push_back(uuid());
      page.presence.put(m.user, *m.presence);
      page.activity.put(m.user, m.activity);
      page.members.push_back(std::move(m));
    }
    return page;
  }

  Digest digest() {
    Digest d;
    d.server = uuid();
    for (int n = 8 + static_cast<int>(below(24)); n > 0; --n) {
      DigestEntry& e = d.channels.emplace_back();
      e.channel = pick_uuid(channels_);
      for (int a = 1 + static_cast<int>(below(5)); a > 0; --a) {
        e.authors.emplace_back(pick_uuid(users_), static_cast<std::uint32_t>(1 + below(40)));
      }
      if (chance(80)) e.at = 1'700'000'000'000'000ULL + below(60'000'000'000ULL);
      if (chance(90)) e.last = preview();
      if (chance(60)) e.prev = preview();
    }
    for (int n = 20 + static_cast<int>(below(80)); n > 0; --n) {
      const Uuid user = pick_uuid(users_);
      d.presence.put(user, presence());
      d.activity.put(user, chance(30) ? std::optional<std::string>(activity()) : std::nullopt);
    }
    return d;
  }

 private:
  std::uint64_t below(std::uint64_t n) { return rng_() % n; }
  bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

  Uuid uuid() {
    std::array<std::uint8_t, 16> bytes;
    for (auto& b : bytes)
      b = static_cast<std::uint8_t>(rng_());
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
  }
  // Ids drawn from a pool, as a server's channels and people recur across payloads.
  Uuid pick_uuid(std::vector<Uuid>& pool) {
    if (pool.size() < 500 || chance(5)) {
      pool.push_back(uuid());
      return pool.back();
    }
    return pool[below(pool.size())];
  }
  std::string hex(int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < digits; ++i)
      out.push_back(kHex[below(16)]);
    return out;
  }
  std::string name() {
    static constexpr std::array<std::string_view, 12> kNames = {
        "Ada",     "Björn", "Chloé", "Dmitri", "Eun-ji",   "Farah",
        "Gustavo", "Hana",  "Ivo",   "Jun",    "Kateřina", "Lior"};
    std::string out(kNames[below(kNames.size())]);
    if (chance(50)) out.append(" ").append(kNames[below(kNames.size())]);
    return out;
  }
  std::string sentence(int min_words, int max_words) {
    static constexpr std::array<std::string_view, 32> kWords = {
        "the",      "build",   "is",     "green",
        "again",    "after",   "we",     "moved",
        "voice",    "servers", "to",     "the",
        "new",      "region",  "café",   "deploy",
        "tonight?", "yes",     "looks",  "good",
        "👍",        "see",     "logs",   "\"done\"",
        "ping",     "@here",   "naïve",  "привет",
        "日本語",   "ok",      "wait\n", "https://example.test/a?b=c"};
    const int count = min_words + static_cast<int>(below(max_words - min_words + 1));
    std::string out;
    for (int i = 0; i < count; ++i) {
      if (i) out.push_back(' ');
      out.append(kWords[below(kWords.size())]);
    }
    return out;
  }
  File file() {
    static constexpr std::array<std::string_view, 4> kTypes = {"image/png", "image/jpeg",
                                                               "video/mp4", "application/pdf"};
    File f;
    f.id = uuid();
    f.url = "https://files.example.test/" + f.id.to_string() + "/" + hex(8) + ".bin";
    f.name = hex(10) + ".png";
    f.type = std::string(kTypes[below(kTypes.size())]);
    f.mb = static_cast<double>(below(5000)) / 100.0;
    if (chance(60)) {
      f.w = static_cast<std::uint32_t>(64 + below(4000));
      f.h = static_cast<std::uint32_t>(64 + below(4000));
    }
    if (chance(10)) f.expires = 1'700'000'000'000'000ULL + below(60'000'000'000ULL);
    return f;
  }
  Embed embed() {
    Embed e;
    e.host = "site" + std::to_string(below(50)) + ".example.test";
    e.url = "https://" + e.host + "/articles/" + hex(12);
    if (chance(20)) e.kind = EmbedKind::image;
    e.site = "Site " + std::to_string(below(50));
    e.title = sentence(3, 10);
    if (chance(80)) e.text = sentence(10, 40);
    if (chance(70)) {
      e.image = "https://" + e.host + "/img/" + hex(16) + ".jpg";
      e.w = 1200;
      e.h = 630;
    }
    if (chance(20)) {
      EmbedVideo& v = e.video.emplace();
      v.url = "https://" + e.host + "/v/" + hex(16) + ".mp4";
      v.type = "video/mp4";
      v.w = 1280;
      v.h = 720;
      e.seconds = static_cast<std::uint32_t>(below(3600));
    }
    if (chance(10)) e.app = "app://track/" + hex(12);
    return e;
  }
  Reaction reaction() {
    static constexpr std::array<std::string_view, 6> kEmoji = {
        "👍", "🎉", "❤️", "😂", "ok_hand", "custom:party_parrot"};
    Reaction r;
    r.emoji = std::string(kEmoji[below(kEmoji.size())]);
    for (int n = 1 + static_cast<int>(below(5)); n > 0; --n)
      r.users.push_back(pick_uuid(users_));
    r.count = static_cast<std::uint32_t>(r.users.size() + below(10));
    r.me = chance(20);
    return r;
  }
  Open<PresenceWord> presence() {
    static constexpr std::array<std::string_view, 6> kWords = {"online", "away",    "dnd",
                                                               "mobile", "offline", "streaming"};
    return Open<PresenceWord>::from_text(kWords[below(kWords.size())]);
  }
  std::string activity() {
    return R"({"type":"playing","name":")" + sentence(1, 3) + R"(","since":)" +
           std::to_string(1'700'000'000'000ULL + below(1'000'000'000ULL)) + "}";
  }
  Preview preview() {
    Preview p;
    p.author = pick_uuid(users_);
    p.name = name();
    p.text = sentence(3, 30);
    if (chance(20)) p.file_count = static_cast<std::uint32_t>(1 + below(4));
    if (chance(5)) p.kind = MessageKind::joined;
    return p;
  }

  std::mt19937_64 rng_;
  std::vector<Uuid> users_;
  std::vector<Uuid> channels_;
};

// Writes records made by `make` until the lines hold at least `bytes` bytes.
template <class Make>
Payloads make_payloads(std::size_t bytes, Make make) {
  Payloads out;
  std::vector<std::size_t> ends;
  while (out.text.size() < bytes) {
    out.text += to_text(make());
    ends.push_back(out.text.size());
    out.text.push_back('\n');
  }
  std::size_t start = 0;
  for (std::size_t end : ends) {
    out.lines.push_back(std::string_view(out.text).substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace tivak::base::json::samples
