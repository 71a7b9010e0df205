#include "core/state/server_members.hpp"

#include <algorithm>
#include <utility>

namespace tivak::core {
namespace {

SharedMember scan(const MemberList& list, std::string_view user_id) {
  for (const auto& member : list) {
    if (member->user_id == user_id) return member;
  }
  return nullptr;
}

template <class Edit>
void edit_user(MemberList& list, std::string_view user_id, const Edit& edit) {
  for (auto& member : list) {
    if (member->user_id == user_id) edit(make_mut(member));
  }
}

void drop_role(MemberList& list, std::string_view role_id) {
  for (auto& member : list) {
    const auto& ids = member->role_ids;
    if (std::find(ids.begin(), ids.end(), role_id) == ids.end()) continue;
    std::erase(make_mut(member).role_ids, role_id);
  }
}

}  // namespace

SharedMember ServerMembers::get(std::string_view server_id, std::string_view user_id) const {
  const auto list = cache.find(server_id);
  if (list == cache.end()) return nullptr;
  if (const auto index = user_index.find(server_id);
      index != user_index.end() && index->second.size() == list->second.size()) {
    if (list->second.empty()) return nullptr;
    const auto at = index->second.find(user_id);
    if (at == index->second.end()) return nullptr;
    if (at->second < list->second.size() && list->second[at->second]->user_id == user_id) {
      return list->second[at->second];
    }
  }
  return scan(list->second, user_id);
}

void ServerMembers::remove_member(std::string_view server_id, std::string_view user_id,
                                  bool also_open) {
  const auto is_user = [&](const SharedMember& m) { return m->user_id == user_id; };
  if (also_open) std::erase_if(open, is_user);
  const auto list = cache.find(server_id);
  if (list == cache.end() || !scan(list->second, user_id)) return;
  std::erase_if(list->second, is_user);
  user_index.insert_or_assign(std::string(server_id), build_index(list->second));
}

void ServerMembers::set_roles(std::string_view server_id, std::string_view user_id,
                              std::vector<std::string> role_ids, bool also_open) {
  const auto give = [&](MemberRecord& m) { m.role_ids = role_ids; };
  if (const auto list = cache.find(server_id); list != cache.end()) {
    edit_user(list->second, user_id, give);
  }
  if (also_open) edit_user(open, user_id, give);
}

void ServerMembers::remove_role(std::string_view server_id, std::string_view role_id,
                                bool also_open) {
  if (const auto list = cache.find(server_id); list != cache.end())
    drop_role(list->second, role_id);
  if (also_open) drop_role(open, role_id);
}

void ServerMembers::apply_profile(MemberList& list, std::string_view user_id,
                                  const KnownPerson& person) {
  edit_user(list, user_id, [&](MemberRecord& m) {
    m.nickname = person.nickname;
    m.avatar_url = person.avatar_url;
    m.banner_url = person.banner_url;
    m.banner_color = person.banner_color;
    m.avatar_color = person.avatar_color;
  });
}

UserIndex ServerMembers::build_index(const MemberList& list) {
  UserIndex index;
  index.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    index.insert_or_assign(list[i]->user_id, i);
  return index;
}

}  // namespace tivak::core
