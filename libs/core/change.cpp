#include "core/change.hpp"

#include <algorithm>
#include <array>

#include "base/fatal.hpp"

namespace tivak::core {
namespace {

constexpr std::array<std::string_view, 28> kNames = {
    "auth",    "servers",  "channels", "messages",     "members", "roles", "profile",
    "presence", "unread",  "dms",      "social",       "inbox",   "typing", "voice_roster",
    "voice",   "speaking", "stream_stats", "lurk",     "clips",   "nav",   "settings",
    "line",    "app",      "emojis",   "wisps",        "toast",   "opened", "closed",
};

}  // namespace

std::string_view change_name(ChangeKind kind) { return kNames[static_cast<std::size_t>(kind)]; }

bool operator==(const Prompt& a, const Prompt& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Prompt::Kind::wisp_approval:
    case Prompt::Kind::form_sheet: return a.text == b.text;
    case Prompt::Kind::capture_fault: return true;
    case Prompt::Kind::call_card: return a.id == b.id;
  }
  return false;
}

bool is_one_id_kind(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::channels:
    case ChangeKind::messages:
    case ChangeKind::members:
    case ChangeKind::roles:
    case ChangeKind::profile:
    case ChangeKind::presence:
    case ChangeKind::typing:
    case ChangeKind::speaking: return true;
    default: return false;
  }
}

Change Change::plain(ChangeKind kind) {
  if (is_one_id_kind(kind) || kind == ChangeKind::toast || kind == ChangeKind::opened ||
      kind == ChangeKind::closed) {
    base::fatal("a change of this kind carries a payload");
  }
  return Change(kind, std::monostate{});
}

Change Change::about(ChangeKind kind, std::string id) {
  if (!is_one_id_kind(kind)) base::fatal("a change of this kind carries no id");
  return Change(kind, std::move(id));
}

Change Change::toast(ToastChange toast) { return Change(ChangeKind::toast, std::move(toast)); }
Change Change::opened(Prompt prompt) { return Change(ChangeKind::opened, std::move(prompt)); }
Change Change::closed(Prompt prompt) { return Change(ChangeKind::closed, std::move(prompt)); }

const std::string& Change::id() const {
  static const std::string empty;
  const auto* text = std::get_if<std::string>(&payload_);
  return text ? *text : empty;
}

void push_change(std::vector<Change>& pending, Change change) {
  if (std::find(pending.begin(), pending.end(), change) != pending.end()) return;
  pending.push_back(std::move(change));
}

}  // namespace tivak::core
