#include "core/state/voice_roster_merge.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/state/state.hpp"

namespace tivak::core {
namespace {

std::optional<VoicePeerRow> own_entry(const State& state) {
  const VoiceState& voice = state.voice;
  const bool live = voice.connection_status == ConnectionStatus::connecting ||
                    voice.connection_status == ConnectionStatus::connected;
  if (!live || !voice.active_voice_channel_id || !state.auth.user_id) return std::nullopt;
  return VoicePeerRow{*state.auth.user_id, state.auth.nickname, voice.is_screen_sharing,
                      voice.is_camera_on, state.auth.avatar_url};
}

}  // namespace

VoicePeerMap merge_self(const State& state, const VoicePeerMap& peers) {
  VoicePeerMap merged;
  for (const auto& [channel, list] : peers) {
    if (!list.empty()) merged.emplace_back(channel, list);
  }
  auto own = own_entry(state);
  if (!own) return merged;
  for (auto& [channel, list] : merged) {
    std::erase_if(list, [&](const VoicePeerRow& row) { return row.user_id == own->user_id; });
  }
  std::erase_if(merged, [](const auto& entry) { return entry.second.empty(); });
  const std::string& live = *state.voice.active_voice_channel_id;
  auto* list = merged.find_value(live);
  if (!list) {
    merged.emplace_back(live, std::vector<VoicePeerRow>{});
    list = &merged.back().second;
  }
  list->push_back(std::move(*own));
  return merged;
}

void store_voice_roster(State& state, VoiceParticipants roster) {
  VoicePeerMap merged = merge_self(state, roster.peers);
  VoiceRoster& held = state.voice_roster;
  for (auto& [channel, list] : merged)
    held.peers.insert_or_assign(std::move(channel), std::move(list));
  for (auto& [channel, list] : roster.invitations) {
    held.invites.insert_or_assign(std::move(channel), std::move(list));
  }
  for (auto& [channel, since] : roster.active_since) {
    held.active_since.insert_or_assign(std::move(channel), since);
  }
  state.record(ChangeKind::voice_roster);
}

}  // namespace tivak::core
