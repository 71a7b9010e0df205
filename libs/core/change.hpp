#pragma once

// What changed in the client state, as the actor publishes it to every front end.
// A change is queued only when no equal change is pending, so a burst of updates to one thing
// reaches the front ends once per turn.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tivak::core {

// Kinds in their fixed order; the number is the kind's position.
enum class ChangeKind : std::uint8_t {
  auth,
  servers,
  channels,  // server id
  messages,  // channel id
  members,   // server id
  roles,     // server id
  profile,   // user id
  presence,  // user id
  unread,
  dms,
  social,
  inbox,
  typing,  // channel id
  voice_roster,
  voice,
  speaking,  // user id
  stream_stats,
  lurk,
  clips,
  nav,
  settings,
  line,
  app,
  emojis,
  wisps,
  toast,
  opened,
  closed,
};

// The headless name of a kind ("voice_roster").
std::string_view change_name(ChangeKind kind);

// An open prompt: a pending wisp approval, an open form sheet, the capture fault notice or
// a call card. Order of kinds matters: prompts are collected in it.
struct Prompt {
  enum class Kind : std::uint8_t { wisp_approval, form_sheet, capture_fault, call_card };
  Kind kind = Kind::capture_fault;
  std::string text;     // the wisp id or the form id
  std::uint64_t id = 0;  // the call card's id

  static Prompt wisp_approval(std::string wisp) { return {Kind::wisp_approval, std::move(wisp), 0}; }
  static Prompt form_sheet(std::string form) { return {Kind::form_sheet, std::move(form), 0}; }
  static Prompt capture_fault() { return {Kind::capture_fault, {}, 0}; }
  static Prompt call_card(std::uint64_t card) { return {Kind::call_card, {}, card}; }

  friend bool operator==(const Prompt& a, const Prompt& b);
};

// The content of a toast change.
struct ToastChange {
  // The tagged value a toast may carry: a variant without a number, or one with a u32.
  struct Tag {
    std::uint8_t variant = 0;
    std::optional<std::uint32_t> number;
    friend bool operator==(const Tag&, const Tag&) = default;
  };
  std::uint8_t kind = 0;
  std::vector<std::string> names;
  std::optional<std::uint32_t> count;
  std::optional<Tag> tag;
  std::optional<std::string> server;
  std::optional<std::string> channel;
  std::optional<std::string> author;
  std::optional<std::string> text;
  std::optional<std::string> icon;
  friend bool operator==(const ToastChange&, const ToastChange&) = default;
};

class Change {
 public:
  static Change plain(ChangeKind kind);
  static Change about(ChangeKind kind, std::string id);  // the one-id kinds
  static Change toast(ToastChange toast);
  static Change opened(Prompt prompt);
  static Change closed(Prompt prompt);

  ChangeKind kind() const { return kind_; }
  // The server, channel or user id of a one-id kind; empty for others.
  const std::string& id() const;
  const ToastChange* toast_content() const { return std::get_if<ToastChange>(&payload_); }
  const Prompt* prompt() const { return std::get_if<Prompt>(&payload_); }

  friend bool operator==(const Change&, const Change&) = default;

 private:
  Change(ChangeKind kind, std::variant<std::monostate, std::string, ToastChange, Prompt> payload)
      : kind_(kind), payload_(std::move(payload)) {}
  ChangeKind kind_;
  std::variant<std::monostate, std::string, ToastChange, Prompt> payload_;
};

bool is_one_id_kind(ChangeKind kind);

// Appends a change unless an equal one is already pending; keeps first appearances in order.
void push_change(std::vector<Change>& pending, Change change);

}  // namespace tivak::core
