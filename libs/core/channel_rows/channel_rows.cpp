#include "core/channel_rows/channel_rows.hpp"

#include <variant>

#include "core/state/channel_choice.hpp"
#include "core/state/state.hpp"

namespace tivak::core {

std::vector<LayoutNode> channel_list(const State& state) {
  const auto& server = state.nav.active_server_id;
  if (!server) return {};
  std::vector<LayoutNode> rows;
  if (const auto layout = state.channels.layouts.find(*server);
      layout != state.channels.layouts.end()) {
    rows = layout->second;
  }
  TextHashSet placed;
  for (const auto& row : rows) {
    if (const auto* channel = std::get_if<LayoutNode::Channel>(&row.node)) {
      placed.insert(channel->id);
    } else {
      for (const auto& child : std::get<LayoutNode::Section>(row.node).children) {
        placed.insert(child.id);
      }
    }
  }
  for (const auto& channel : state.channels.open) {
    if (!placed.insert(channel.id).second) continue;
    rows.push_back(LayoutNode{LayoutNode::Channel{channel.id}});
  }
  return rows;
}

bool channel_visible(const State& state, std::string_view channel_id) {
  const auto& servers = state.channels.server_map;
  if (servers.empty() || !servers.contains(channel_id)) return true;
  const ChannelRecord* channel = channel_by_id(state, channel_id);
  if (!channel || !channel->access) return true;
  return state.may_read_channel(*channel) != AccessLevel::none;
}

}  // namespace tivak::core
