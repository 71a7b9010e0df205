#include "core/state/member_pages.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/state/people_sources.hpp"
#include "core/state/state.hpp"

namespace tivak::core {

std::optional<std::string> apply_picture_version(const Avatars& versions, std::string_view user_id,
                                                 std::optional<std::string> address) {
  if (!address || address->empty()) return std::nullopt;
  const auto version = versions.by_user.find(user_id);
  if (version == versions.by_user.end()) return address;
  const std::string_view base = std::string_view(*address).substr(0, address->find('?'));
  return fmt::format("{}?v={}", base, version->second);
}

void merge_members(ServerMembers& members, std::string_view server, MemberList records,
                   bool is_active) {
  const std::string key(server);
  MemberList& list = members.cache[key];
  UserIndex& index = members.user_index[key];
  if (index.size() != list.size()) index = ServerMembers::build_index(list);
  for (auto& record : records) {
    const auto at = index.find(record->user_id);
    if (at != index.end()) {
      if (is_active) {
        const auto open =
            std::find_if(members.open.begin(), members.open.end(),
                         [&](const SharedMember& m) { return m->user_id == record->user_id; });
        if (open != members.open.end()) {
          *open = record;
        } else {
          members.open.push_back(record);
        }
      }
      list[at->second] = std::move(record);
    } else {
      if (is_active) members.open.push_back(record);
      index.insert_or_assign(record->user_id, list.size());
      list.push_back(std::move(record));
    }
  }
}

void apply_member_page(State& state, std::string server, MemberPageRecord page,
                       std::uint32_t offset, bool use_stamps, std::int64_t requested_at) {
  for (auto& member : page.members) {
    member.avatar_url =
        apply_picture_version(state.avatars, member.user_id, std::move(member.avatar_url));
  }
  if (page.me) {
    page.me->avatar_url =
        apply_picture_version(state.avatars, page.me->user_id, std::move(page.me->avatar_url));
  }

  std::vector<KnownPerson> people;
  people.reserve(page.members.size() + 1);
  for (const auto& member : page.members)
    people.push_back(person_from_member(member));
  if (page.me) people.push_back(person_from_member(*page.me));
  if (use_stamps) {
    state.offer_people(std::move(people), requested_at);
  } else {
    state.learn_people(std::move(people));
  }

  const bool is_active = state.nav.active_server_id && *state.nav.active_server_id == server;
  ServerMembers& members = state.members;
  bool reset = true;
  if (offset == 0) {
    members.asked_ids.erase(server);
    members.pages.erase(server);
  } else {
    reset = !members.cache.contains(server);
  }
  if (reset) {
    members.cache.insert_or_assign(server, MemberList{});
    members.user_index.insert_or_assign(server, UserIndex{});
    if (is_active) members.open.clear();
  }

  MemberPageState& pages = members.pages[server];
  const auto& groups = page.groups;
  std::size_t g = 0;
  std::uint32_t end = groups.empty() ? 0 : groups.front().count;
  TextHashMap<std::optional<std::string>> labels;
  for (std::size_t k = 0; k < page.members.size(); ++k) {
    const std::uint32_t position = offset + static_cast<std::uint32_t>(k);
    while (position >= end && g + 1 < groups.size()) {
      ++g;
      end += groups[g].count;
    }
    std::string label = groups.empty() ? std::string("offline") : groups[g].id;
    labels.insert_or_assign(page.members[k].user_id, std::move(label));
  }
  for (auto& [user, label] : labels)
    pages.group_of.insert_or_assign(user, std::move(label));

  std::uint32_t total = 0;
  for (const auto& group : groups)
    total += group.count;
  const auto count = static_cast<std::uint32_t>(page.members.size());
  pages.has_more = !page.members.empty() && offset + count < total;
  pages.loaded = offset + count;
  pages.groups = std::move(page.groups);

  MemberList records;
  records.reserve(page.members.size() + 1);
  for (auto& member : page.members)
    records.push_back(share(std::move(member)));
  if (page.me) records.push_back(share(std::move(*page.me)));
  merge_members(members, server, std::move(records), is_active);

  state.record(Change::about(ChangeKind::members, std::move(server)));
}

}  // namespace tivak::core
