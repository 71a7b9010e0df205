#include "core/demo/attention.hpp"

#include <algorithm>

#include "core/state/notification_pref.hpp"
#include "core/state/state.hpp"

namespace tivak::core {

std::unordered_map<std::string_view, std::uint32_t> mention_counts(const Inbox& inbox) {
  std::unordered_map<std::string_view, std::uint32_t> counts;
  for (const auto& notice : inbox.notifications) {
    const auto* mention = std::get_if<MentionNotice>(&notice.kind);
    if (!mention || notice.read_at || !notice.server_id || mention->channel_id.empty()) continue;
    ++counts[mention->channel_id];
  }
  return counts;
}

std::vector<std::string> channels_needing_attention(const State& state) {
  const auto mentions = mention_counts(state.inbox);
  const auto& servers = state.channels.server_map;
  std::vector<std::string> channels;
  channels.reserve(4);
  for (const auto& [channel, count] : state.unread.counts) {
    if (count == 0) continue;
    std::optional<std::string_view> server;
    if (!servers.empty()) {
      const auto found = servers.find(channel);
      if (found != servers.end()) server = found->second;
    }
    const NotificationLevel level = notification_pref(state.settings, server, channel);
    if (level == NotificationLevel::muted) continue;
    if (level == NotificationLevel::mentions) {
      const auto mentioned = mentions.find(channel);
      if (mentioned == mentions.end() || mentioned->second == 0) continue;
    }
    channels.push_back(channel);
  }
  return channels;
}

std::optional<std::string_view> member_colour(const State& state, std::string_view server_id,
                                              std::string_view user_id) {
  const SharedMember member = state.members.get(server_id, user_id);
  const auto roles = state.servers.roles_by_server.find(server_id);
  if (!member || roles == state.servers.roles_by_server.end() || roles->second.empty() ||
      member->role_ids.empty()) {
    return std::nullopt;
  }
  const api::Role* kept = nullptr;
  for (const auto& role : roles->second) {
    if (role.is_default || !role.color) continue;
    const auto& ids = member->role_ids;
    if (std::find(ids.begin(), ids.end(), role.id) == ids.end()) continue;
    if (!kept || role.position > kept->position) kept = &role;
  }
  if (!kept) return std::nullopt;
  return std::string_view(*kept->color);
}

}  // namespace tivak::core
