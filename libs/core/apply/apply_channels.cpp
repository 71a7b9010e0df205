// Channels created, changed and gone, and the layout of a server's channel list.

#include <algorithm>
#include <utility>

#include "core/apply/appliers.hpp"
#include "core/apply/apply_common.hpp"
#include "core/state/channel_choice.hpp"
#include "core/state/channel_removal.hpp"

namespace tivak::core {
namespace {

std::optional<ChannelAccess> access_of(
    const std::optional<base::json::Open<line::ChannelAccess>>& word) {
  const auto known = word ? word->word() : std::nullopt;
  if (!known) return std::nullopt;  // none, or a word this client does not know
  switch (*known) {
    case line::ChannelAccess::read:
      return ChannelAccess::read;
    case line::ChannelAccess::locked:
      return ChannelAccess::locked;
    case line::ChannelAccess::hidden:
      return ChannelAccess::hidden;
  }
  return std::nullopt;
}

ChannelRecord channel_record(const EventContext& ctx, const line::Channel& record) {
  ChannelRecord channel;
  channel.id = text_of(record.id);
  channel.name = record.name;
  channel.type = record.type ? 1 : 0;  // only "voice" reaches here with a type
  channel.server_id = text_of(record.server);
  channel.created_at = millis_text(ctx.now);
  channel.access = access_of(record.access);
  channel.roles = uuid_texts(record.roles);
  channel.readers = uuid_texts(record.readers);
  if (record.speakers) channel.speakers = uuid_texts(*record.speakers);
  channel.call = record.call;
  return channel;
}

// Every record of the channel takes the new values; it keeps when it was first heard of.
void update_in(std::vector<ChannelRecord>& list, const ChannelRecord& fresh) {
  for (auto& held : list) {
    if (held.id != fresh.id) continue;
    std::string created_at = std::move(held.created_at);
    held = fresh;
    held.created_at = std::move(created_at);
  }
}

void append_once(std::vector<ChannelRecord>& list, const ChannelRecord& fresh) {
  const bool held = std::any_of(list.begin(), list.end(),
                                [&](const ChannelRecord& c) { return c.id == fresh.id; });
  if (!held) list.push_back(fresh);
}

bool layout_names(const LayoutNodes& nodes, std::string_view id) {
  return std::any_of(nodes.begin(), nodes.end(), [&](const LayoutNode& node) {
    if (const auto* channel = std::get_if<LayoutNode::Channel>(&node.node))
      return channel->id == id;
    const auto& children = std::get<LayoutNode::Section>(node.node).children;
    return std::any_of(children.begin(), children.end(),
                       [&](const LayoutChild& child) { return child.id == id; });
  });
}

}  // namespace

void apply_channel(EventContext& ctx, const line::Channel& record) {
  // A kind of channel this client does not know is left out altogether.
  if (record.type && !record.type->is_known()) return;
  State& state = ctx.state;
  auto& channels = state.channels;
  const ChannelRecord channel = channel_record(ctx, record);
  const std::string& server = channel.server_id;
  const bool active = state.nav.active_server_id && *state.nav.active_server_id == server;
  const auto by_server = channels.by_server.find(server);

  if (!record.is_new) {
    // A late change of a channel that is gone must not bring it back.
    if (is_removed(state, channel.id)) return;
    if (active) update_in(channels.open, channel);
    if (by_server != channels.by_server.end()) update_in(by_server->second, channel);
    if (const auto cached = channels.cache.find(channel.id); cached != channels.cache.end()) {
      std::string created_at = std::move(cached->second.created_at);
      cached->second = channel;
      cached->second.created_at = std::move(created_at);
    }
    state.record(Change::about(ChangeKind::channels, server));
    return;
  }

  channels.gone_at.erase(channel.id);
  channels.learned_at.insert_or_assign(channel.id, ctx.now);
  channels.server_map.insert_or_assign(channel.id, server);
  if (active) append_once(channels.open, channel);
  if (by_server != channels.by_server.end()) append_once(by_server->second, channel);
  channels.cache.try_emplace(channel.id, channel);
  if (const auto layout = channels.layouts.find(server);
      layout != channels.layouts.end() && !layout_names(layout->second, channel.id)) {
    layout->second.push_back(LayoutNode{LayoutNode::Channel{channel.id}});
  }
  state.record(Change::about(ChangeKind::channels, server));
  if (channel.call) ctx.push(OpenVoiceChannel{channel.id});
}

void apply_channel_gone(EventContext& ctx, const line::ChannelGone& gone) {
  const std::string channel = text_of(gone.id);
  auto reopen = drop_channel(ctx.state, text_of(gone.server), channel, ctx.now);
  ctx.view.held.erase(channel);
  if (reopen) ctx.push(ReopenServer{std::move(*reopen)});
}

void apply_layout(State& state, const line::Layout& layout) {
  const std::string server = text_of(layout.server);
  LayoutNodes nodes;
  nodes.reserve(layout.nodes.size());
  for (const auto& node : layout.nodes) {
    if (node.type != line::LayoutNodeKind::section) {
      nodes.push_back(LayoutNode{LayoutNode::Channel{text_of(node.id)}});
      continue;
    }
    LayoutNode::Section section{text_of(node.id), node.name.value_or(""), {}};
    for (const auto& child : node.children)
      section.children.push_back(LayoutChild{"channel", text_of(child.id)});
    nodes.push_back(LayoutNode{std::move(section)});
  }
  state.channels.layouts.insert_or_assign(server, std::move(nodes));
  prune_collapsed_sections(state);
  state.record(Change::about(ChangeKind::channels, server));
}

}  // namespace tivak::core
