#include "core/state/channel_access.hpp"

#include <algorithm>
#include <utility>

#include "core/state/state.hpp"

namespace tivak::core {
namespace {

bool lists(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

const MemberRecord* find_member(const MemberList& list, std::string_view user_id) {
  for (const auto& member : list) {
    if (member->user_id == user_id) return member.get();
  }
  return nullptr;
}

}  // namespace

void set_roles(ServersState& servers, std::string server, std::vector<api::Role> roles) {
  std::stable_sort(roles.begin(), roles.end(),
                   [](const api::Role& a, const api::Role& b) { return a.position > b.position; });
  servers.roles_by_server.insert_or_assign(std::move(server), std::move(roles));
}

std::span<const api::Role> roles_of(const ServersState& servers, std::string_view server) {
  const auto it = servers.roles_by_server.find(server);
  if (it == servers.roles_by_server.end()) return {};
  return it->second;
}

void store_server_roles(State& state, std::string server, std::vector<api::Role> roles) {
  TextHashMap<std::uint32_t> counts;
  for (const auto& role : roles)
    counts.insert_or_assign(role.id, role.member_count.value_or(0));
  state.servers.role_counts.insert_or_assign(server, std::move(counts));
  set_roles(state.servers, server, std::move(roles));
  state.record(Change::about(ChangeKind::roles, std::move(server)));
}

AccessLevel State::may_read_channel(const ChannelRecord& channel) const {
  const State& state = *this;
  std::string_view owner;
  for (const auto& server : state.servers.list) {
    if (server.id == channel.server_id) {
      owner = server.owner_id;
      break;
    }
  }
  if (!state.auth.user_id) return AccessLevel::unknown;
  const std::string& me = *state.auth.user_id;

  const MemberRecord* member = nullptr;
  if (const auto list = state.members.cache.find(channel.server_id);
      list != state.members.cache.end() && !list->second.empty()) {
    member = find_member(list->second, me);
  }
  const bool active =
      state.nav.active_server_id && *state.nav.active_server_id == channel.server_id;
  if (!member && active) member = find_member(state.members.open, me);
  const bool is_owner = owner == me;
  if (!member && !is_owner) return AccessLevel::unknown;

  const auto roles = roles_of(state.servers, channel.server_id);
  if (!channel.access) return AccessLevel::full;
  if (channel.call) return AccessLevel::none;
  if (is_owner) return AccessLevel::full;
  const AccessLevel fallback =
      *channel.access == ChannelAccess::read ? AccessLevel::read : AccessLevel::none;
  if (!member || roles.empty()) return fallback;

  const auto applies = [&](const api::Role& role) {
    return role.is_default || lists(member->role_ids, role.id);
  };
  std::uint32_t bits = 0;
  for (const auto& role : roles) {
    if (!applies(role)) continue;
    if (role.administrator) return AccessLevel::full;
    bits |= role.permissions;
  }
  if (bits & kManageChannels) return AccessLevel::full;
  for (const auto& role : roles) {
    if (applies(role) && lists(channel.roles, role.id)) return AccessLevel::full;
  }
  for (const auto& role : roles) {
    if (applies(role) && lists(channel.readers, role.id)) return AccessLevel::read;
  }
  return fallback;
}

}  // namespace tivak::core
