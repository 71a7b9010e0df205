// The demo answers of the session, bootstrap, server, channel, role, member, invite, emoji,
// wisp and account operations.

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "core/demo/demo_constants.hpp"
#include "core/demo/demo_rest.hpp"
#include "core/demo/people.hpp"
#include "core/demo/ready_answer.hpp"
#include "core/demo/seed.hpp"

namespace tivak::core::demo {
namespace {

template <class List, class Pred>
auto first_of(List& list, Pred pred) {
  const auto it = std::find_if(list.begin(), list.end(), pred);
  return it != list.end() ? &*it : nullptr;
}

auto with_id(std::string_view id) {
  return [id](const auto& record) { return record.id == id; };
}

std::string now_text() {
  return millis_text(wall_ms());
}

}  // namespace

api::ApiError not_found() {
  return api::ApiError{api::ApiError::Status{404, std::nullopt, "", std::nullopt}};
}

RestLists initial_lists() {
  RestLists lists;
  lists.invites = {
      ServerInvite{"inv-1", "SQUAD1", true, std::string(kAna), "ana", "2026-09-01T10:00:00Z",
                   std::nullopt, std::nullopt, 12},
      ServerInvite{"inv-2", "FRIDAY", false, std::string(kAna), "ana", "2026-11-05T18:00:00Z",
                   "2026-11-12T18:00:00Z", 10, 3},
  };
  lists.bans = {
      ServerBan{std::string(kHal), "hal", std::nullopt, std::nullopt, "spam in #general",
                std::nullopt, "ana", "2026-10-30T12:00:00Z"},
      ServerBan{std::string(kGus), "gus", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                std::nullopt, "2026-11-02T09:30:00Z"},
  };
  const WispAsks asks{
      {"messages", "voice"}, {"post", "react", "commands"}, {"messages"}, {"post"}, 1040};
  lists.wisps = {
      InstalledWisp{"wisp-casino",
                    "Casino",
                    std::nullopt,
                    std::nullopt,
                    {"messages"},
                    {"post", "commands"},
                    1024,
                    asks,
                    std::nullopt,
                    true,
                    {},
                    "2026-10-20T10:00:00Z"},
      InstalledWisp{"wisp-muster",
                    "Muster",
                    std::nullopt,
                    std::nullopt,
                    {"messages"},
                    {"post", "commands"},
                    1024,
                    asks,
                    AsksMore{{"voice"}, {"react"}, 16},
                    false,
                    {std::string(kGeneral)},
                    "2026-10-20T10:00:00Z"},
  };
  return lists;
}

DemoRest::DemoRest(std::shared_ptr<DemoState> state, RestLists lists)
    : state_(std::move(state)),
      join_notice_{true, std::string(kGeneral), std::string(kGeneral)},
      invites_(std::move(lists.invites)),
      bans_(std::move(lists.bans)),
      wisps_(std::move(lists.wisps)) {}

// Session and bootstrap.

std::optional<std::string> DemoRest::token() const {
  return std::string(kToken);
}

boost::asio::awaitable<RefreshVerdict> DemoRest::refresh_session() {
  co_return RefreshVerdict::fresh;
}

Rest<api::AuthResponse> DemoRest::login(std::string, std::string) {
  return ready<api::AuthResponse>(seed::sign_in_answer());
}

Rest<void> DemoRest::logout() {
  return success();
}

Rest<BootstrapData> DemoRest::bootstrap() {
  return ready<BootstrapData>(state_->with_seed([](DemoSeed& seed) { return seed.bootstrap; }));
}

Rest<BootstrapServers> DemoRest::bootstrap_servers() {
  return ready<BootstrapServers>(state_->with_seed([](DemoSeed& seed) {
    const BootstrapData& b = seed.bootstrap;
    return BootstrapServers{b.servers,
                            b.unread_counts,
                            b.channel_server_map,
                            b.voice_participants,
                            b.voice_invitations,
                            b.voice_channel_active_since};
  }));
}

Rest<Json> DemoRest::client_config() {
  return ready<Json>(Json::object());
}

Rest<void> DemoRest::put_client_config(std::string, Json) {
  return success();
}

// Channels and layout.

Rest<std::vector<ChannelRecord>> DemoRest::server_channels(std::string server) {
  return ready<std::vector<ChannelRecord>>(state_->with_seed([&](DemoSeed& seed) {
    const auto list = seed.channels.find(server);
    return list != seed.channels.end() ? list->second : std::vector<ChannelRecord>{};
  }));
}

Rest<ChannelRecord> DemoRest::create_channel(std::string server, std::string name,
                                             std::uint8_t kind) {
  ChannelRecord channel;
  channel.id = state_->make_id();
  channel.name = std::move(name);
  channel.type = kind == 1 ? 1 : 0;
  channel.server_id = server;
  channel.created_at = now_text();
  state_->with_seed([&](DemoSeed& seed) {
    seed.channels[server].push_back(channel);
    seed.bootstrap.channel_server_map.put(channel.id, server);
  });
  return ready<ChannelRecord>(std::move(channel));
}

Rest<ChannelRecord> DemoRest::update_channel(std::string server, std::string channel,
                                             std::string name) {
  auto answer = state_->with_seed([&](DemoSeed& seed) -> RestResult<ChannelRecord> {
    const auto list = seed.channels.find(server);
    if (list == seed.channels.end()) return std::unexpected(not_found());
    ChannelRecord* found = first_of(list->second, with_id(channel));
    if (!found) return std::unexpected(not_found());
    found->name = name;
    return *found;
  });
  return ready<ChannelRecord>(std::move(answer));
}

Rest<void> DemoRest::delete_channel(std::string server, std::string channel) {
  state_->with_seed([&](DemoSeed& seed) {
    const auto list = seed.channels.find(server);
    if (list != seed.channels.end()) std::erase_if(list->second, with_id(channel));
  });
  return success();
}

Rest<LayoutNodes> DemoRest::server_layout(std::string server) {
  return ready<LayoutNodes>(state_->with_seed([&](DemoSeed& seed) {
    const LayoutNodes* nodes = seed.bootstrap.server_layouts.find_value(server);
    return nodes ? *nodes : LayoutNodes{};
  }));
}

Rest<LayoutNodes> DemoRest::update_server_layout(std::string server, LayoutNodes nodes) {
  state_->with_seed([&](DemoSeed& seed) { seed.bootstrap.server_layouts.put(server, nodes); });
  return ready<LayoutNodes>(std::move(nodes));
}

// Roles and members.

Rest<std::vector<api::Role>> DemoRest::server_roles(std::string server) {
  return ready<std::vector<api::Role>>(state_->with_seed([&](DemoSeed& seed) {
    const auto list = seed.roles.find(server);
    return list != seed.roles.end() ? list->second : std::vector<api::Role>{};
  }));
}

Rest<api::Role> DemoRest::create_role(std::string server, api::RoleFields fields) {
  api::Role role;
  role.id = state_->make_id();
  role.server_id = server;
  role.name = std::move(fields.name);
  role.color = std::move(fields.color);
  role.permissions = fields.permissions;
  role.administrator = fields.administrator;
  role.is_hoisted = fields.is_hoisted;
  role.position = 1;
  role.member_count = 0;
  state_->with_seed([&](DemoSeed& seed) { seed.roles[server].push_back(role); });
  return ready<api::Role>(std::move(role));
}

Rest<api::Role> DemoRest::update_role(std::string server, std::string role,
                                      api::RoleFields fields) {
  auto answer = state_->with_seed([&](DemoSeed& seed) -> RestResult<api::Role> {
    const auto list = seed.roles.find(server);
    if (list == seed.roles.end()) return std::unexpected(not_found());
    api::Role* found = first_of(list->second, with_id(role));
    if (!found) return std::unexpected(not_found());
    found->name = fields.name;
    found->color = fields.color;
    found->permissions = fields.permissions;
    found->administrator = fields.administrator;
    found->is_hoisted = fields.is_hoisted;
    return *found;
  });
  return ready<api::Role>(std::move(answer));
}

Rest<void> DemoRest::delete_role(std::string server, std::string role) {
  state_->with_seed([&](DemoSeed& seed) {
    const auto list = seed.roles.find(server);
    if (list != seed.roles.end()) std::erase_if(list->second, with_id(role));
  });
  return success();
}

Rest<Ids> DemoRest::set_member_roles(std::string server, std::string user, Ids role_ids) {
  state_->with_seed([&](DemoSeed& seed) {
    const auto page = seed.members.find(server);
    if (page == seed.members.end()) return;
    MemberRecord* member =
        first_of(page->second.members, [&](const MemberRecord& m) { return m.user_id == user; });
    if (member) member->role_ids = role_ids;
  });
  return ready<Ids>(std::move(role_ids));
}

Rest<MemberPageRecord> DemoRest::member_page(std::string server, std::uint32_t offset) {
  return ready<MemberPageRecord>(state_->with_seed([&](DemoSeed& seed) {
    const auto page = seed.members.find(server);
    if (page == seed.members.end()) return MemberPageRecord{};
    MemberPageRecord answer;
    if (offset == 0) answer.members = page->second.members;
    answer.groups = page->second.groups;
    answer.me = page->second.me;
    return answer;
  }));
}

Rest<std::vector<MemberRecord>> DemoRest::members_by_id(std::string server, Ids users) {
  return ready<std::vector<MemberRecord>>(state_->with_seed([&](DemoSeed& seed) {
    std::vector<MemberRecord> answer;
    const auto page = seed.members.find(server);
    if (page == seed.members.end()) return answer;
    for (const auto& member : page->second.members) {
      if (std::find(users.begin(), users.end(), member.user_id) == users.end()) continue;
      const bool listed = std::any_of(answer.begin(), answer.end(), [&](const MemberRecord& m) {
        return m.user_id == member.user_id;
      });
      if (!listed) answer.push_back(member);
    }
    return answer;
  }));
}

Rest<PresenceMap> DemoRest::members_presence(std::string server) {
  return ready<PresenceMap>(state_->with_seed([&](DemoSeed& seed) {
    PresenceMap answer;
    const auto page = seed.members.find(server);
    if (page == seed.members.end()) return answer;
    for (const auto& member : page->second.members) {
      if (member.presence == kPresenceOffline || member.presence == kPresenceInvisible) continue;
      answer.put(member.user_id,
                 PresenceEntry{std::string(presence_word(member.presence)), member.activity});
    }
    return answer;
  }));
}

Rest<void> DemoRest::kick_member(std::string server, std::string user) {
  state_->with_seed([&](DemoSeed& seed) {
    const auto page = seed.members.find(server);
    if (page == seed.members.end()) return;
    std::erase_if(page->second.members, [&](const MemberRecord& m) { return m.user_id == user; });
  });
  return success();
}

Rest<void> DemoRest::ban_member(std::string server, std::string user, std::optional<std::string>) {
  // The demo's ban list is its own; a ban only takes the member out.
  return kick_member(std::move(server), std::move(user));
}

Rest<VoiceParticipants> DemoRest::voice_participants(std::string) {
  return ready<VoiceParticipants>(VoiceParticipants{});
}

// Servers.

Rest<ServerRecord> DemoRest::create_server(std::string name) {
  ServerRecord server;
  server.id = state_->make_id();
  server.name = std::move(name);
  server.owner_id = std::string(kAna);
  server.created_at = now_text();
  state_->with_seed([&](DemoSeed& seed) {
    seed.bootstrap.servers.push_back(server);
    seed.channels.try_emplace(server.id);
  });
  return ready<ServerRecord>(std::move(server));
}

Rest<ServerRecord> DemoRest::update_server(std::string server, std::string name,
                                           std::optional<std::string> icon_url) {
  auto answer = state_->with_seed([&](DemoSeed& seed) -> RestResult<ServerRecord> {
    ServerRecord* found = first_of(seed.bootstrap.servers, with_id(server));
    if (!found) return std::unexpected(not_found());
    found->name = name;
    if (icon_url) found->icon_url = icon_url;
    return *found;
  });
  return ready<ServerRecord>(std::move(answer));
}

Rest<void> DemoRest::delete_server(std::string server) {
  state_->with_seed(
      [&](DemoSeed& seed) { std::erase_if(seed.bootstrap.servers, with_id(server)); });
  return success();
}

Rest<void> DemoRest::leave_server(std::string server) {
  return delete_server(std::move(server));
}

Rest<ServerRecord> DemoRest::join_server(std::string) {
  return failure<ServerRecord>(not_found());
}

Rest<ServerRecord> DemoRest::transfer_server_ownership(std::string server, std::string new_owner) {
  auto answer = state_->with_seed([&](DemoSeed& seed) -> RestResult<ServerRecord> {
    ServerRecord* found = first_of(seed.bootstrap.servers, with_id(server));
    if (!found) return std::unexpected(not_found());
    found->owner_id = new_owner;
    return *found;
  });
  return ready<ServerRecord>(std::move(answer));
}

Rest<std::vector<api::CustomEmoji>> DemoRest::available_emojis() {
  return ready<std::vector<api::CustomEmoji>>(
      state_->with_seed([](DemoSeed& seed) { return seed.bootstrap.available_emojis; }));
}

// Invites and bans: one list each for the whole demo world.

Rest<std::vector<ServerInvite>> DemoRest::server_invites(std::string) {
  std::lock_guard lock(invites_mutex_);
  return ready<std::vector<ServerInvite>>(invites_);
}

Rest<ServerInvite> DemoRest::create_invite(std::string,
                                           std::optional<std::uint32_t> expires_in_minutes,
                                           std::optional<std::uint32_t> max_uses) {
  ServerInvite invite;
  invite.id = state_->make_id();
  std::string digits;
  for (char c : invite.id) {
    if (c != '-') digits.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  invite.code = digits.substr(20, 6);
  invite.created_at = now_text();
  invite.created_by_id = std::string(kAna);
  invite.created_by_nickname = "ana";
  if (expires_in_minutes) {
    invite.expires_at = millis_text(wall_ms() + std::int64_t{*expires_in_minutes} * 60000);
  }
  invite.max_uses = max_uses;
  std::lock_guard lock(invites_mutex_);
  invites_.push_back(invite);
  return ready<ServerInvite>(std::move(invite));
}

Rest<void> DemoRest::delete_invite(std::string, std::string invite) {
  std::lock_guard lock(invites_mutex_);
  std::erase_if(invites_, with_id(invite));
  return success();
}

Rest<std::vector<ServerBan>> DemoRest::server_bans(std::string) {
  std::lock_guard lock(bans_mutex_);
  return ready<std::vector<ServerBan>>(bans_);
}

Rest<void> DemoRest::unban_member(std::string, std::string user) {
  std::lock_guard lock(bans_mutex_);
  std::erase_if(bans_, [&](const ServerBan& ban) { return ban.user_id == user; });
  return success();
}

Rest<std::vector<api::Role>> DemoRest::reorder_roles(std::string server,
                                                     std::vector<api::RolePosition> ordering) {
  return ready<std::vector<api::Role>>(state_->with_seed([&](DemoSeed& seed) {
    auto& list = seed.roles[server];
    for (const auto& entry : ordering) {
      if (api::Role* role = first_of(list, with_id(entry.id))) role->position = entry.position;
    }
    return list;
  }));
}

Rest<api::CustomEmoji> DemoRest::upload_emoji(std::string server, std::string name,
                                              api::upload::UploadSource) {
  api::CustomEmoji emoji;
  emoji.id = state_->make_id();
  emoji.name = std::move(name);
  emoji.image_url = fmt::format("{}/emojis/{}.png", kMediaBase, emoji.id);
  emoji.server_id = std::move(server);
  state_->with_seed([&](DemoSeed& seed) { seed.bootstrap.available_emojis.push_back(emoji); });
  return ready<api::CustomEmoji>(std::move(emoji));
}

Rest<void> DemoRest::delete_emoji(std::string, std::string emoji) {
  state_->with_seed(
      [&](DemoSeed& seed) { std::erase_if(seed.bootstrap.available_emojis, with_id(emoji)); });
  return success();
}

// Installed wisps.

Rest<Json> DemoRest::server_wisps(std::string) {
  std::lock_guard lock(wisps_mutex_);
  return ready<Json>(base::json::to_value(wisps_));
}

Rest<Json> DemoRest::change_server_wisp(std::string, std::string wisp, Json grants) {
  auto change = base::json::from_value<WispChange>(std::move(grants));
  if (!change) return failure<Json>(api::ApiError{api::ApiError::Decode{change.error().text()}});
  std::lock_guard lock(wisps_mutex_);
  InstalledWisp* found = first_of(wisps_, with_id(wisp));
  if (!found) return failure<Json>(not_found());
  if (change->hears) found->hears = *change->hears;
  if (change->does) found->does = *change->does;
  if (change->permissions) found->permissions = *change->permissions;
  if (change->channels) {
    found->channels = *change->channels;
    found->everywhere = false;
  }
  if (change->everywhere) found->everywhere = true;
  if (change->seen) found->asks_more.reset();
  return ready<Json>(base::json::to_value(*found));
}

Rest<void> DemoRest::remove_server_wisp(std::string, std::string wisp) {
  std::lock_guard lock(wisps_mutex_);
  std::erase_if(wisps_, with_id(wisp));
  return success();
}

// Join notice, AFK room, account.

Rest<api::JoinNotice> DemoRest::server_with_notice(std::string) {
  std::lock_guard lock(join_notice_mutex_);
  return ready<api::JoinNotice>(join_notice_);
}

Rest<api::JoinNotice> DemoRest::update_server_notice(ServerRecord, bool on,
                                                     std::optional<std::string> channel) {
  std::lock_guard lock(join_notice_mutex_);
  join_notice_.on = on;
  join_notice_.channel = channel;
  if (channel) join_notice_.lands = channel;
  return ready<api::JoinNotice>(join_notice_);
}

Rest<ServerRecord> DemoRest::update_server_afk_room(ServerRecord server,
                                                    std::optional<std::string> afk_channel) {
  server.afk_channel_id = std::move(afk_channel);
  return ready<ServerRecord>(std::move(server));
}

Rest<void> DemoRest::voice_afk() {
  return success();
}

Rest<bool> DemoRest::own_settings() {
  std::lock_guard lock(lurking_mutex_);
  return ready<bool>(allow_lurking_);
}

Rest<void> DemoRest::set_allow_lurking(bool allow) {
  std::lock_guard lock(lurking_mutex_);
  allow_lurking_ = allow;
  return success();
}

Rest<void> DemoRest::request_data_export() {
  return success();
}

Rest<DeleteAccountPreview> DemoRest::delete_preview() {
  return ready<DeleteAccountPreview>(DeleteAccountPreview{});
}

Rest<void> DemoRest::change_password(std::string, std::string) {
  return success();
}

}  // namespace tivak::core::demo
