#pragma once

// The server side of the demo world: three fixed servers with ten channels, their layouts,
// unread counts, custom emoji and "everyone" roles, grown by three switches; and the demo's
// bootstrap answer built from them.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "api/api/roles/role.hpp"
#include "core/api_rest/bootstrap.hpp"
#include "core/api_rest/channel_record.hpp"
#include "core/api_rest/server_record.hpp"
#include "core/records/layout_node.hpp"

namespace tivak::core::demo::seed {

using ChannelLists = std::unordered_map<std::string, std::vector<ChannelRecord>>;

ServerRecord server(std::string_view id, std::string_view name, std::string_view owner);
ChannelRecord channel(std::string_view id, std::string_view server_id, std::string_view name,
                      std::uint8_t type);
// Makes the channel "locked" or "hidden" to all but the mods role.
void restrict(ChannelRecord& channel, ChannelAccess access);
LayoutNode section(std::string_view id, std::string_view name,
                   const std::vector<std::string>& channel_ids);

struct ExtraServers {
  std::vector<ServerRecord> servers;
  std::vector<std::pair<std::string, std::vector<ChannelRecord>>> channels;  // by server id
};
ExtraServers extra_servers(std::uint64_t count);

struct ExtraChannels {
  std::vector<ChannelRecord> channels;  // Saturday Squad's "sala-{}" channels
  LayoutNodes sections;                 // "section-hall-{}", ten channels each
};
ExtraChannels extra_channels(std::uint64_t count);

// Enters each channel of the list with the server's id, replacing an earlier entry.
void map_channels(api::ChannelServerMap& map, std::string_view server_id,
                  const std::vector<ChannelRecord>& channels);

// The channel list of every demo server, switches included.
ChannelLists channels();
api::Role everyone_role(std::string_view server_id, std::uint32_t member_count);
std::vector<api::CustomEmoji> emojis(std::uint64_t extra);
// The demo's bootstrap answer.
BootstrapData bootstrap();

}  // namespace tivak::core::demo::seed
