#pragma once

// The records that the service's non-event frames carry: the ready frame that opens a
// session, the answer and the error that close a request, follow and unfollow.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;

// The only protocol version this build speaks.
inline constexpr std::uint64_t kProtocolVersion = 2;

// A version field: read as an unsigned 64-bit number and checked at once.
struct ProtocolVersion {
  static std::string mismatch(std::uint64_t version);
  static bool read(json::TextReader& r, std::uint64_t& out) {
    if (!json::Codec<std::uint64_t>::read(r, out)) return false;
    return out == kProtocolVersion || r.fail(mismatch(out));
  }
  static bool read(json::ValueReader& r, json::Value& v, std::uint64_t& out) {
    if (!json::Codec<std::uint64_t>::read(r, v, out)) return false;
    return out == kProtocolVersion || r.fail(mismatch(out));
  }
  static void write(json::Writer& w, std::uint64_t v) { w.u64(v); }
  static json::Value to_value(std::uint64_t v) { return v; }
};

struct Retry {
  std::uint32_t cap = 0;
  std::uint32_t later = 0;
  std::uint32_t after = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Retry>("Retry", required("cap", &Retry::cap), required("later", &Retry::later),
                         required("after", &Retry::after));
  }
  friend bool operator==(const Retry&, const Retry&) = default;
};

struct Budget {
  std::uint32_t calls = 0;
  std::uint32_t burst = 0;
  std::uint32_t server_calls = 0;
  std::uint32_t channel_lines = 0;
  std::uint32_t edits = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Budget>(
        "Budget", required("calls", &Budget::calls), required("burst", &Budget::burst),
        required("serverCalls", &Budget::server_calls),
        required("channelLines", &Budget::channel_lines), required("edits", &Budget::edits));
  }
  friend bool operator==(const Budget&, const Budget&) = default;
};

// Opens a session. `s` holds a sequence number per event group; `replay` and `silence` are
// whole seconds.
struct Ready {
  std::uint64_t v = kProtocolVersion;
  std::string id;
  json::OrderedMap<std::uint64_t, std::uint64_t> s;
  std::vector<std::uint64_t> g;
  std::optional<std::string> e;  // handed back in the hello of a resumed line
  std::uint32_t replay = 0;
  std::uint32_t silence = 0;
  Retry retry;
  std::string media;
  std::optional<std::string> gateway;
  std::optional<std::uint32_t> slices;
  std::optional<Budget> budget;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Ready>(
        "Ready", required<ProtocolVersion>("v", &Ready::v), required("id", &Ready::id),
        required("s", &Ready::s), defaulted("g", &Ready::g), optional_defaulted("e", &Ready::e),
        required("replay", &Ready::replay), required("silence", &Ready::silence),
        required("retry", &Ready::retry), required("media", &Ready::media),
        optional_defaulted("gateway", &Ready::gateway),
        optional_defaulted("slices", &Ready::slices), optional_defaulted("budget", &Ready::budget));
  }
  friend bool operator==(const Ready&, const Ready&) = default;
};

// Closes a request that asked for an answer.
struct AnswerFrame {
  std::uint32_t r = 0;
  std::optional<json::Value> v;  // null reads as absent

  static constexpr auto json_record() {
    using namespace base::json;
    return record<AnswerFrame>("AnswerFrame", required("r", &AnswerFrame::r),
                               optional_defaulted("v", &AnswerFrame::v));
  }
  friend bool operator==(const AnswerFrame&, const AnswerFrame&) = default;
};

enum class ErrorKind : std::uint8_t { failed, refused, blocked, limited };
constexpr auto json_words(ErrorKind) {
  return std::to_array<std::string_view>({"failed", "refused", "blocked", "limited"});
}

enum class Why : std::uint8_t {
  invalid,
  not_found,
  not_granted,
  permission,
  unknown_call,
  offline,
  too_late,
  answered,
  no_run,
  switched_off,
  gone,
  sent,
  field
};
constexpr auto json_words(Why) {
  return std::to_array<std::string_view>({"invalid", "not_found", "not_granted", "permission",
                                          "unknown_call", "offline", "too_late", "answered",
                                          "no_run", "switched_off", "gone", "sent", "field"});
}

// Which rule of a form field an answer broke.
enum class Rule : std::uint8_t {
  needed,
  on,
  kind,
  too_short,
  too_long,
  line,
  low,
  high,
  whole,
  minute,
  choice,
  pick,
  member,
  channel,
  role,
  unknown,
  total
};
constexpr auto json_words(Rule) {
  return std::to_array<std::string_view>({"needed", "on", "kind", "short", "long", "line", "low",
                                          "high", "whole", "minute", "choice", "pick", "member",
                                          "channel", "role", "unknown", "total"});
}

enum class BudgetName : std::uint8_t {
  calls,
  server_calls,
  channel_lines,
  edits,
  person,
  commands,
  activity
};
constexpr auto json_words(BudgetName) {
  return std::to_array<std::string_view>(
      {"calls", "serverCalls", "channelLines", "edits", "person", "commands", "activity"});
}

// Refuses a request.
struct ErrorFrame {
  std::uint32_t r = 0;
  json::Open<ErrorKind> e;
  std::optional<json::Open<Why>> why;
  std::optional<std::string> field;
  std::optional<json::Open<Rule>> rule;
  std::optional<double> limit;
  std::optional<json::Open<BudgetName>> budget;
  std::optional<std::string> w;
  std::optional<std::uint32_t> wait;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<ErrorFrame>(
        "ErrorFrame", required("r", &ErrorFrame::r), required("e", &ErrorFrame::e),
        optional_defaulted("why", &ErrorFrame::why),
        optional_defaulted("field", &ErrorFrame::field),
        optional_defaulted("rule", &ErrorFrame::rule),
        optional_defaulted("limit", &ErrorFrame::limit),
        optional_defaulted("budget", &ErrorFrame::budget), optional_defaulted("w", &ErrorFrame::w),
        optional_defaulted("wait", &ErrorFrame::wait));
  }
  friend bool operator==(const ErrorFrame&, const ErrorFrame&) = default;
};

struct FollowFrame {
  std::uint64_t c = 0;  // the group
  std::uint64_t n = 0;  // a number in that group

  static constexpr auto json_record() {
    using namespace base::json;
    return record<FollowFrame>("FollowFrame", required("c", &FollowFrame::c),
                               required("n", &FollowFrame::n));
  }
  friend bool operator==(const FollowFrame&, const FollowFrame&) = default;
};

struct UnfollowFrame {
  std::uint64_t c = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<UnfollowFrame>("UnfollowFrame", required("c", &UnfollowFrame::c));
  }
  friend bool operator==(const UnfollowFrame&, const UnfollowFrame&) = default;
};

}  // namespace tivak::core::line
