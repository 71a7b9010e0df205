#include "core/state/people.hpp"

#include <vector>

namespace tivak::core {

std::pair<std::size_t, std::optional<KnownPerson>> People::put(KnownPerson person) {
  std::string key = person.user_id;
  return entries.put(std::move(key), std::move(person));
}

PresenceCode People::merged_presence(const KnownPerson& record, const KnownPerson* held) const {
  if (is_self(record.user_id)) {
    if (!held || held->presence == kPresenceUnknown) return kPresenceOnline;
    return held->presence;
  }
  if (record.presence != kPresenceUnknown) return record.presence;
  return held ? held->presence : kPresenceUnknown;
}

KnownPerson People::masked_entry(const std::string& user_id, PresenceCode presence) const {
  auto entry = KnownPerson::make(user_id, masked_name, std::nullopt, std::nullopt, std::nullopt,
                                 std::nullopt);
  entry.status = told_none<std::string>();
  entry.activity = told_none<UserActivity>();
  entry.presence = presence;
  return entry;
}

ThreeState<UserActivity> People::merged_activity(const KnownPerson& record,
                                                 const KnownPerson* held) const {
  const bool carries = record.activity && *record.activity;
  if (!is_self(record.user_id) && carries) return record.activity;
  return held ? held->activity : ThreeState<UserActivity>{};
}

bool People::apply(KnownPerson record) {
  const KnownPerson* held = find(record.user_id);
  const PresenceCode presence = merged_presence(record, held);
  if (is_masked(record.user_id)) return store(masked_entry(record.user_id, presence));

  auto activity = merged_activity(record, held);
  KnownPerson merged = KnownPerson::make(
      std::move(record.user_id), std::move(record.nickname), std::move(record.avatar_url),
      std::move(record.banner_url), std::move(record.banner_color), std::move(record.avatar_color));
  merged.presence = presence;
  merged.activity = std::move(activity);
  merged.status =
      record.status ? std::move(record.status) : (held ? held->status : ThreeState<std::string>{});
  merged.flags = record.flags ? record.flags : (held && held->flags ? held->flags : 0u);
  return store(std::move(merged));
}

bool People::store(KnownPerson person) {
  if (const KnownPerson* held = find(person.user_id); held && *held == person) return false;
  put(std::move(person));
  prune();
  return true;
}

bool People::set_activity(std::string_view user_id, std::optional<UserActivity> activity) {
  if (is_masked(user_id)) return false;
  const auto at = index_of(user_id);
  if (!at) return false;
  KnownPerson& person = entries.at(*at).second;
  if (person.activity && *person.activity == activity) return false;
  person.activity = ThreeState<UserActivity>(std::in_place, std::move(activity));
  return true;
}

void People::block(const std::string& user_id) {
  masked_ids.insert(user_id);
  const KnownPerson* held = find(user_id);
  put(masked_entry(user_id, held ? held->presence : kPresenceUnknown));
}

void People::unblock(const std::string& user_id, std::optional<KnownPerson> person) {
  const auto it = masked_ids.find(user_id);
  if (it == masked_ids.end()) return;
  masked_ids.erase(it);
  if (!person) {
    entries.remove(user_id);
    return;
  }
  const KnownPerson* held = find(user_id);
  person->presence = held ? held->presence : kPresenceUnknown;
  person->user_id = user_id;
  put(std::move(*person));
}

void People::prune() {
  if (entries.size() <= kCap) return;
  std::size_t excess = entries.size() - kCap;
  TextHashSet leaving;
  for (const auto& [id, person] : entries) {
    if (excess == 0) break;
    if (is_masked(id)) continue;
    if (person.presence != kPresenceOffline && person.presence != kPresenceUnknown) continue;
    leaving.insert(id);
    --excess;
  }
  for (const auto& id : leaving)
    presence_stamps.erase(id);
  entries.remove_if([&](const auto& entry) { return leaving.contains(entry.first); });
}

}  // namespace tivak::core
