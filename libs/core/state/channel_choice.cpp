#include "core/state/channel_choice.hpp"

#include <variant>
#include <vector>

#include "core/state/state.hpp"

namespace tivak::core {
namespace {

const ChannelRecord* first_with_id(const std::vector<ChannelRecord>& list, std::string_view id) {
  for (const auto& channel : list) {
    if (channel.id == id) return &channel;
  }
  return nullptr;
}

bool visible(const State& state, const ChannelRecord& channel) {
  return !channel.access || state.may_read_channel(channel) != AccessLevel::none;
}

}  // namespace

const ChannelRecord* channel_by_id(const State& state, std::string_view channel_id) {
  const auto& channels = state.channels;
  if (const auto server = channels.server_map.find(channel_id);
      server != channels.server_map.end()) {
    if (const auto list = channels.by_server.find(server->second);
        list != channels.by_server.end()) {
      if (const auto* found = first_with_id(list->second, channel_id)) return found;
    }
  }
  return first_with_id(channels.open, channel_id);
}

std::optional<std::string> choose_text_channel(const State& state, std::string_view server,
                                               std::optional<std::string_view> hint) {
  const auto held = state.channels.by_server.find(server);
  const std::vector<ChannelRecord>& list =
      held != state.channels.by_server.end() ? held->second : state.channels.open;

  TextHashMap<const ChannelRecord*> seen;
  std::vector<const ChannelRecord*> in_order;
  for (const auto& channel : list) {
    if (!visible(state, channel)) continue;
    seen.try_emplace(channel.id, &channel);
    in_order.push_back(&channel);
  }
  const auto usable = [&](std::string_view id) {
    const auto it = seen.find(id);
    return it != seen.end() && it->second->type == 0;
  };

  if (hint && usable(*hint)) return std::string(*hint);
  if (const auto remembered = state.settings.last_text_channels.find(std::string(server));
      remembered != state.settings.last_text_channels.end() && usable(remembered->second)) {
    return remembered->second;
  }
  if (const auto layout = state.channels.layouts.find(server);
      layout != state.channels.layouts.end() && !seen.empty()) {
    for (const auto& node : layout->second) {
      if (const auto* channel = std::get_if<LayoutNode::Channel>(&node.node)) {
        if (usable(channel->id)) return channel->id;
        continue;
      }
      for (const auto& child : std::get<LayoutNode::Section>(node.node).children) {
        if (usable(child.id)) return child.id;
      }
    }
  }
  for (const auto* channel : in_order) {
    if (channel->type == 0) return channel->id;
  }
  return std::nullopt;
}

void switch_members_to(ServerMembers& members, std::string_view server) {
  const auto list = members.cache.find(server);
  members.open = list != members.cache.end() ? list->second : MemberList{};
}

void remember_text_channel(State& state, std::string_view server, std::string_view channel) {
  const ChannelRecord* found = channel_by_id(state, channel);
  if (!found || found->type != 0 || found->server_id != server) return;
  auto& remembered = state.settings.last_text_channels;
  if (const auto it = remembered.find(std::string(server));
      it != remembered.end() && it->second == channel)
    return;
  remembered.insert_or_assign(std::string(server), std::string(channel));
  state.settings_dirty = true;
}

void prune_collapsed_sections(State& state) {
  TextHashSet sections;
  for (const auto& [server, layout] : state.channels.layouts) {
    for (const auto& node : layout) {
      if (const auto* section = std::get_if<LayoutNode::Section>(&node.node))
        sections.insert(section->id);
    }
  }
  const auto removed = std::erase_if(state.settings.collapsed_sections,
                                     [&](const std::string& id) { return !sections.contains(id); });
  if (removed > 0) state.record(ChangeKind::settings);
}

}  // namespace tivak::core
