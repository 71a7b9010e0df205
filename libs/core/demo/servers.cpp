#include "core/demo/servers.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>

#include <fmt/format.h>

#include "core/demo/demo_constants.hpp"
#include "core/demo/people.hpp"
#include "core/demo/switches.hpp"

namespace tivak::core::demo::seed {
namespace {

std::string text(std::string_view view) {
  return std::string(view);
}

std::string invite_code(std::string_view name, std::string_view id) {
  std::string code;
  for (char c : name.substr(0, 3))
    code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  code.append(id.substr(0, 4));
  return code;
}

LayoutNode channel_node(std::string_view id) {
  return LayoutNode{LayoutNode::Channel{text(id)}};
}

std::vector<ChannelRecord> squad_channels() {
  std::vector<ChannelRecord> list = {
      channel(kGeneral, kSaturdaySquad, "general", 0),
      channel(kClips, kSaturdaySquad, "clips", 0),
      channel(kModsChannel, kSaturdaySquad, "mods", 0),
      channel(kLounge, kSaturdaySquad, "lounge", 1),
      channel(kTreino, kSaturdaySquad, "treino", 1),
      channel(kConversa, kSaturdaySquad, "conversa", 1),
  };
  restrict(list[2], ChannelAccess::hidden);
  restrict(list[4], ChannelAccess::locked);
  restrict(list[5], ChannelAccess::hidden);
  return list;
}

}  // namespace

ServerRecord server(std::string_view id, std::string_view name, std::string_view owner) {
  ServerRecord record;
  record.id = text(id);
  record.name = text(name);
  record.owner_id = text(owner);
  record.invite_code = invite_code(name, id);
  record.created_at = text(kWorldCreatedAt);
  return record;
}

ChannelRecord channel(std::string_view id, std::string_view server_id, std::string_view name,
                      std::uint8_t type) {
  ChannelRecord record;
  record.id = text(id);
  record.name = text(name);
  record.type = type;
  record.server_id = text(server_id);
  record.created_at = text(kWorldCreatedAt);
  return record;
}

void restrict(ChannelRecord& channel, ChannelAccess access) {
  channel.access = access;
  channel.roles = {text(kModsRole)};
}

LayoutNode section(std::string_view id, std::string_view name,
                   const std::vector<std::string>& channel_ids) {
  LayoutNode::Section node{text(id), text(name), {}};
  for (const auto& channel_id : channel_ids)
    node.children.push_back(LayoutChild{"channel", channel_id});
  return LayoutNode{std::move(node)};
}

ExtraServers extra_servers(std::uint64_t count) {
  ExtraServers extra;
  extra.servers.reserve(count);
  extra.channels.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string id = numbered_id(kServerPrefix, i);
    ServerRecord record = server(id, fmt::format("Servidor {}", i), kCaio);
    record.invite_code = fmt::format("srv{}", i);
    extra.servers.push_back(std::move(record));
    extra.channels.emplace_back(
        id, std::vector<ChannelRecord>{channel(numbered_id(kServerChatPrefix, i), id, "chat", 0),
                                       channel(numbered_id(kServerVoicePrefix, i), id, "voz", 1)});
  }
  return extra;
}

ExtraChannels extra_channels(std::uint64_t count) {
  ExtraChannels extra;
  extra.channels.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    extra.channels.push_back(
        channel(numbered_id(kHallChannelPrefix, i), kSaturdaySquad, fmt::format("sala-{}", i), 0));
  }
  for (std::uint64_t s = 0; s * 10 < count; ++s) {
    std::vector<std::string> children;
    for (std::uint64_t i = s * 10; i < std::min(s * 10 + 10, count); ++i) {
      children.push_back(extra.channels[i].id);
    }
    extra.sections.push_back(
        section(fmt::format("section-hall-{}", s), fmt::format("Sala {}", s), children));
  }
  return extra;
}

void map_channels(api::ChannelServerMap& map, std::string_view server_id,
                  const std::vector<ChannelRecord>& channels) {
  for (const auto& channel : channels)
    map.put(channel.id, text(server_id));
}

ChannelLists channels() {
  ChannelLists lists;
  auto squad = squad_channels();
  auto halls = extra_channels(count_switch(kChannelsSwitch));
  std::move(halls.channels.begin(), halls.channels.end(), std::back_inserter(squad));
  lists.emplace(text(kSaturdaySquad), std::move(squad));
  lists.emplace(text(kNightOwls),
                std::vector<ChannelRecord>{channel(kNightChat, kNightOwls, "chat", 0),
                                           channel(kLateCall, kNightOwls, "late-call", 1)});
  lists.emplace(text(kStardew),
                std::vector<ChannelRecord>{channel(kFarmTalk, kStardew, "farm-talk", 0),
                                           channel(kTheFarm, kStardew, "the-farm", 1)});
  auto extra = extra_servers(count_switch(kServersSwitch));
  for (auto& [id, list] : extra.channels)
    lists.insert_or_assign(std::move(id), std::move(list));
  return lists;
}

api::Role everyone_role(std::string_view server_id, std::uint32_t member_count) {
  api::Role role;
  role.id =
      server_id == kSaturdaySquad ? text(kSquadEveryone) : fmt::format("{}-everyone", server_id);
  role.server_id = text(server_id);
  role.name = "everyone";
  role.position = 0;
  role.permissions = 1280;
  role.is_default = true;
  role.member_count = member_count;
  return role;
}

std::vector<api::CustomEmoji> emojis(std::uint64_t extra) {
  static constexpr std::array<std::string_view, 10> kWords = {
      "smug", "sad", "hype", "pog", "gg", "cat", "clap", "fire", "lol", "wave"};
  std::vector<api::CustomEmoji> list;
  list.reserve(extra + 1);
  const std::string squadgg = "0199de70-0000-7000-8000-00000000e001";
  list.push_back({squadgg, "squadgg", fmt::format("{}/emojis/{}.png", kMediaBase, squadgg),
                  text(kSaturdaySquad), "Saturday Squad"});
  for (std::uint64_t j = 0; j < extra; ++j) {
    const std::string id = numbered_id(kEmojiPrefix, j + 0xe100);
    list.push_back({id, fmt::format("{}{}", kWords[j % 10], j),
                    fmt::format("{}/emojis/{}.png", kMediaBase, id), text(kSaturdaySquad),
                    "Saturday Squad"});
  }
  return list;
}

BootstrapData bootstrap() {
  BootstrapData data;
  {
    // One index over the whole map: a put per channel would search the map each time.
    std::unordered_map<std::string, std::size_t> index;
    for (const auto& [server_id, list] : channels()) {
      for (const auto& channel : list) {
        const auto [at, fresh] = index.try_emplace(channel.id, data.channel_server_map.size());
        if (fresh) {
          data.channel_server_map.emplace_back(channel.id, server_id);
        } else {
          data.channel_server_map[at->second].second = server_id;
        }
      }
    }
  }

  data.servers = {server(kSaturdaySquad, "Saturday Squad", kAna),
                  server(kNightOwls, "Night Owls", kCaio),
                  server(kStardew, "Stardew Co-op", kDani)};
  auto extra = extra_servers(count_switch(kServersSwitch));
  std::move(extra.servers.begin(), extra.servers.end(), std::back_inserter(data.servers));

  data.unread_counts.put(text(kClips), 3);
  data.unread_counts.put(text(kNightChat), 5);
  data.unread_counts.put(text(kFarmTalk), 1);
  data.dm_conversations = dm_conversations();
  data.dm_unread.put(text(kSquadDm), 2);
  data.friends = friends();
  data.pending_requests = pending_requests();
  data.sent_requests = sent_requests();
  data.blocked_users = blocked_users();
  data.available_emojis = emojis(count_switch(kEmojiSwitch));

  LayoutNodes squad = {
      section("section-text", "Text", {text(kGeneral), text(kClips), text(kModsChannel)}),
      section("section-voice", "Voice", {text(kLounge), text(kTreino), text(kConversa)})};
  auto halls = extra_channels(count_switch(kChannelsSwitch));
  std::move(halls.sections.begin(), halls.sections.end(), std::back_inserter(squad));
  data.server_layouts.put(text(kSaturdaySquad), std::move(squad));
  data.server_layouts.put(text(kNightOwls),
                          LayoutNodes{channel_node(kNightChat), channel_node(kLateCall)});
  data.server_layouts.put(text(kStardew),
                          LayoutNodes{channel_node(kFarmTalk), channel_node(kTheFarm)});

  data.self_status = std::optional<std::string>(text(kAnaStatus));
  return data;
}

}  // namespace tivak::core::demo::seed
