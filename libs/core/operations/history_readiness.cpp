#include "core/operations/history_readiness.hpp"

#include "core/actor/actor.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

bool holds_tally(const base::json::Value& value) {
  if (value.is_object()) {
    if (const auto kind = value.find("kind"); kind != value.end() && kind->is_string() &&
                                              kind->get_ref<const std::string&>() == "tally") {
      return true;
    }
    for (const auto& [key, member] : value.items()) {
      if (holds_tally(member)) return true;
    }
    return false;
  }
  if (value.is_array()) {
    for (const auto& element : value) {
      if (holds_tally(element)) return true;
    }
  }
  return false;
}

}  // namespace

bool has_tally_card(const ChatMessage& message) {
  return message.card && holds_tally(*message.card);
}

bool history_fresh(State& state, std::string_view channel, const FreshnessView& view) {
  MessageLog& log = state.messages;
  const MessageList* held = log.channel(channel);
  if (const auto newer = log.has_newer.find(channel);
      newer != log.has_newer.end() && newer->second) {
    held = nullptr;
  }
  const auto stamp_at = log.validated_at.find(channel);
  const std::optional<std::int64_t> stamp =
      stamp_at != log.validated_at.end() ? std::optional(stamp_at->second) : std::nullopt;

  if (!state.channels.server_map.contains(channel)) {
    return held && !held->empty() && stamp && view.live_since && *stamp >= *view.live_since;
  }
  const bool same = view.accepted && *view.accepted == channel;
  if (!held) return false;
  if (stamp && same && *stamp >= view.accepted_at) return true;
  if (!same || !view.position || !view.earlier || !stamp) return false;
  if (*view.position != view.earlier->position || *stamp < view.earlier->accepted_at) return false;
  for (const auto& message : *held) {
    if (has_tally_card(*message)) return false;
  }
  log.validated_at.insert_or_assign(std::string(channel), view.accepted_at);
  return true;
}

FreshnessView freshness_view(const Actor& actor, std::string_view channel) {
  const line::LineContext& line = actor.line();
  FreshnessView view;
  if (line.line_up()) view.live_since = line.up_since;
  view.accepted = line.view.told;
  view.accepted_at = line.view.in_view_since;
  view.position = line.view.resume;
  // The tracker keeps what the service said of a channel left, but not since when that view
  // had been accepted, so the position rule cannot vouch for a held copy yet.
  (void)channel;
  return view;
}

}  // namespace tivak::core
