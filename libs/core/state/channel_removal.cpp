#include "core/state/channel_removal.hpp"

#include <algorithm>
#include <utility>
#include <variant>

#include "core/state/state.hpp"

namespace tivak::core {
namespace {

void erase_channel(std::vector<ChannelRecord>& list, std::string_view channel) {
  std::erase_if(list, [&](const ChannelRecord& c) { return c.id == channel; });
}

void prune_layout(std::vector<LayoutNode>& layout, std::string_view channel) {
  std::erase_if(layout, [&](const LayoutNode& node) {
    const auto* c = std::get_if<LayoutNode::Channel>(&node.node);
    return c && c->id == channel;
  });
  if (layout.empty()) return;
  for (auto& node : layout) {
    if (auto* section = std::get_if<LayoutNode::Section>(&node.node)) {
      std::erase_if(section->children,
                    [&](const LayoutChild& child) { return child.id == channel; });
    }
  }
}

}  // namespace

std::vector<std::string> channel_ids_of_server(const State& state, std::string_view server) {
  const ChannelsState& channels = state.channels;
  TextHashSet seen;
  std::vector<std::string> ids;
  const auto add = [&](const std::string& id) {
    if (seen.insert(id).second) ids.push_back(id);
  };
  for (const auto& [channel, owner] : channels.server_map) {
    if (owner == server) add(channel);
  }
  if (const auto list = channels.by_server.find(server); list != channels.by_server.end()) {
    for (const auto& channel : list->second)
      add(channel.id);
  }
  if (state.nav.active_server_id && *state.nav.active_server_id == server) {
    for (const auto& channel : channels.open)
      add(channel.id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

void forget_removal_older(State& state, std::string_view channel, std::int64_t at_ms) {
  auto& gone = state.channels.gone_at;
  if (const auto it = gone.find(channel); it != gone.end() && it->second <= at_ms) gone.erase(it);
}

bool remove_inbox_ids(Inbox& inbox, const std::vector<std::string>& ids) {
  if (ids.empty()) return false;
  const auto removed = std::erase_if(inbox.notifications, [&](const InboxNotice& notice) {
    return std::find(ids.begin(), ids.end(), notice.id) != ids.end();
  });
  return removed > 0;
}

std::optional<std::string> drop_channel(State& state, std::string_view server,
                                        std::string_view channel, std::int64_t now_ms) {
  ChannelsState& channels = state.channels;
  const std::string key(channel);
  const std::string server_key(server);
  channels.gone_at.insert_or_assign(key, now_ms);
  const bool was_open = state.nav.active_channel_id && *state.nav.active_channel_id == channel;
  if (state.unread.remove(channel)) state.record(ChangeKind::unread);
  const bool active = state.nav.active_server_id && *state.nav.active_server_id == server;
  if (active) erase_channel(channels.open, channel);
  if (const auto list = channels.by_server.find(server); list != channels.by_server.end()) {
    erase_channel(list->second, channel);
  }
  if (const auto layout = channels.layouts.find(server); layout != channels.layouts.end()) {
    prune_layout(layout->second, channel);
  }
  channels.server_map.erase(key);
  channels.cache.erase(key);
  if (const auto last = channels.last_by_server.find(server);
      last != channels.last_by_server.end() && last->second == channel) {
    channels.last_by_server.erase(last);
  }
  auto& remembered = state.settings.last_text_channels;
  if (const auto last = remembered.find(server_key);
      last != remembered.end() && last->second == channel) {
    remembered.erase(last);
    state.settings_dirty = true;
  }
  if (was_open) {
    state.nav.active_channel_id.reset();
    state.messages.replying_to.reset();
    state.messages.flash.reset();
    state.record(ChangeKind::nav);
  }
  state.messages.forget_channel(channel);
  state.voice_roster.peers.erase(key);
  state.voice_roster.invites.erase(key);
  state.voice_roster.active_since.erase(key);
  state.typing.typers.erase(key);

  std::vector<std::string> targeting;
  for (const auto& notice : state.inbox.notifications) {
    if (notice.channel_id() == channel) targeting.push_back(notice.id);
  }
  if (remove_inbox_ids(state.inbox, targeting)) state.record(ChangeKind::inbox);
  if (state.app.pending_voice_invite && state.app.pending_voice_invite->channel_id == channel) {
    state.app.pending_voice_invite.reset();
    state.record(ChangeKind::app);
  }
  state.record(Change::about(ChangeKind::channels, server_key));
  state.record(Change::about(ChangeKind::messages, key));
  state.record(ChangeKind::voice_roster);
  if (was_open && active) return server_key;
  return std::nullopt;
}

ReplacedChannels replace_server_channels(State& state, const std::string& server,
                                         std::vector<ChannelRecord> fetched,
                                         std::int64_t started_ms, std::int64_t now_ms) {
  ReplacedChannels result;
  TextHashSet fetched_ids;
  for (const auto& channel : fetched)
    fetched_ids.insert(channel.id);
  for (const auto& id : channel_ids_of_server(state, server)) {
    if (fetched_ids.contains(id)) continue;
    if (const auto learned = state.channels.learned_at.find(id);
        learned != state.channels.learned_at.end() && learned->second >= started_ms) {
      continue;
    }
    if (auto place = drop_channel(state, server, id, now_ms))
      result.places.emplace_back(std::move(place));
  }
  for (const auto& channel : fetched)
    forget_removal_older(state, channel.id, started_ms);

  ChannelsState& channels = state.channels;
  for (auto& channel : fetched) {
    if (channels.gone_at.contains(channel.id)) continue;
    result.kept.push_back(std::move(channel));
  }
  for (const auto& channel : result.kept) {
    channels.server_map.insert_or_assign(channel.id, channel.server_id);
    channels.cache.insert_or_assign(channel.id, channel);
  }
  channels.by_server.insert_or_assign(server, result.kept);
  if (state.nav.active_server_id && *state.nav.active_server_id == server)
    channels.open = result.kept;
  state.record(Change::about(ChangeKind::channels, server));
  return result;
}

}  // namespace tivak::core
