#include "core/queries/state_queries.hpp"

#include <algorithm>

#include "core/state/state.hpp"

namespace tivak::core {
namespace {

struct Standing {
  std::uint32_t bits = 0;
  bool admin = false;
};

// What the member's roles grant: the default roles and the member's own.
Standing standing_of(const MemberRecord& member, std::span<const api::Role> roles) {
  Standing standing;
  for (const auto& role : roles) {
    const bool counts = role.is_default || std::find(member.role_ids.begin(), member.role_ids.end(),
                                                     role.id) != member.role_ids.end();
    if (!counts) continue;
    standing.bits |= role.permissions;
    standing.admin = standing.admin || role.administrator;
  }
  return standing;
}

// The highest position among the member's own roles that are not default ones, at least 0.
std::int32_t rank_of(const MemberRecord& member, std::span<const api::Role> roles) {
  std::int32_t rank = 0;
  for (const auto& role : roles) {
    if (role.is_default) continue;
    if (std::find(member.role_ids.begin(), member.role_ids.end(), role.id) == member.role_ids.end())
      continue;
    rank = std::max(rank, role.position);
  }
  return rank;
}

}  // namespace

bool knows_server(const State& state, std::string_view id) {
  const auto& servers = state.servers.list;
  if (std::any_of(servers.begin(), servers.end(), [&](const auto& s) { return s.id == id; }))
    return true;
  const auto& dms = state.conversations.list;
  return std::any_of(dms.begin(), dms.end(), [&](const auto& c) { return c.channel_id == id; });
}

std::vector<std::string> dm_others(const Conversation& conversation,
                                   std::optional<std::string_view> own_user_id) {
  if (conversation.kind != DmKind::group) {
    if (conversation.other_user_id) return {*conversation.other_user_id};
    return {};
  }
  std::vector<std::string> others;
  for (const auto& id : conversation.member_ids) {
    if (!own_user_id || id != *own_user_id) others.push_back(id);
  }
  return others;
}

DmTitle dm_title(const Conversation& conversation, std::optional<std::string_view> own_user_id,
                 const People& people) {
  if (conversation.kind != DmKind::group) {
    if (conversation.other_user_id) {
      const KnownPerson* person = people.find(*conversation.other_user_id);
      if (person && person->nickname) return DmNamed{*person->nickname};
    }
    return DmUnknown{};
  }
  if (conversation.name && !conversation.name->empty()) return DmNamed{*conversation.name};
  const auto others = dm_others(conversation, own_user_id);
  if (others.empty()) return DmNoOneElse{};
  DmMembers members;
  for (std::size_t i = 0; i < others.size() && i < 3; ++i) {
    const KnownPerson* person = people.find(others[i]);
    members.names.push_back(person ? person->nickname : std::nullopt);
  }
  members.more = others.size() > 3 ? others.size() - 3 : 0;
  return members;
}

bool member_has(const MemberRecord* member, std::span<const api::Role> roles,
                std::string_view owner_id, std::uint32_t wanted) {
  if (!member) return false;
  if (member->user_id == owner_id) return true;
  if (roles.empty()) return false;
  const Standing standing = standing_of(*member, roles);
  return standing.admin || (standing.bits & wanted) != 0;
}

bool can_act_on(const MemberRecord* actor, const MemberRecord* target,
                std::span<const api::Role> roles, std::string_view owner_id, std::uint32_t wanted) {
  if (!actor || !target) return false;
  if (target->user_id == actor->user_id || target->user_id == owner_id) return false;
  if (actor->user_id == owner_id) return true;
  if (roles.empty()) return false;
  const Standing standing = standing_of(*actor, roles);
  if (!standing.admin && (standing.bits & wanted) == 0) return false;
  return rank_of(*target, roles) < rank_of(*actor, roles);
}

}  // namespace tivak::core
