#include "core/state/member_presence.hpp"

#include <utility>

#include "base/uuid.hpp"
#include "core/state/people.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

struct MemberPresence {
  std::string presence;
  std::optional<std::string> activity;
};

// An entry of the answer: an object whose "presence" is a string and whose "activity", when
// present, is a string or null; other keys are ignored.
std::optional<MemberPresence> read_entry(const base::json::Value& value) {
  if (!value.is_object()) return std::nullopt;
  MemberPresence entry;
  bool has_presence = false;
  for (const auto& [key, field] : value.items()) {
    if (key == "presence") {
      if (!field.is_string()) return std::nullopt;
      entry.presence = field.get<std::string>();
      has_presence = true;
    } else if (key == "activity") {
      if (field.is_null()) {
        entry.activity.reset();
      } else if (field.is_string()) {
        entry.activity = field.get<std::string>();
      } else {
        return std::nullopt;
      }
    }
  }
  if (!has_presence) return std::nullopt;
  return entry;
}

bool same_activity(const ThreeState<UserActivity>& held, const std::optional<UserActivity>& next) {
  const bool held_some = held && *held;
  if (!held_some || !next) return !held_some && !next;
  return **held == *next;
}

}  // namespace

std::vector<std::string> apply_presences(People& people, std::vector<PresenceUpdate> updates) {
  std::vector<std::string> changed;
  for (auto& update : updates) {
    if (people.is_self(update.user_id)) continue;
    const auto at = people.index_of(update.user_id);
    if (!at) continue;
    KnownPerson& person = people.entries.at(*at).second;
    const bool presence_differs =
        person.presence == kPresenceUnknown || person.presence != update.presence;
    if (people.is_masked(update.user_id)) {
      if (!presence_differs) continue;
      person.presence = update.presence;
      changed.push_back(std::move(update.user_id));
      continue;
    }
    if (!same_activity(person.activity, update.activity)) {
      person.presence = update.presence;
      person.activity = ThreeState<UserActivity>(std::in_place, std::move(update.activity));
      changed.push_back(std::move(update.user_id));
    } else if (presence_differs) {
      person.presence = update.presence;
      changed.push_back(std::move(update.user_id));
    }
  }
  return changed;
}

base::json::Value members_show_data(const std::string& server_uuid,
                                    const std::vector<std::string>& users) {
  base::json::Value ids = base::json::Value::array();
  for (const auto& user : users) {
    if (auto id = base::Uuid::parse(user)) ids.push_back(id->to_string());
  }
  base::json::Value data = base::json::Value::object();
  data["server"] = server_uuid;
  data["users"] = std::move(ids);
  return data;
}

bool apply_members_show_answer(State& state, const base::json::Value& data,
                               const std::vector<std::string>& users, std::int64_t now_ms) {
  if (!data.is_object()) return false;
  std::unordered_map<base::Uuid, MemberPresence> answer;
  for (const auto& [key, value] : data.items()) {
    auto id = base::Uuid::parse(key);
    if (!id) return false;
    auto entry = read_entry(value);
    if (!entry) return false;
    answer.insert_or_assign(*id, std::move(*entry));
  }

  std::vector<PresenceUpdate> updates;
  updates.reserve(users.size());
  for (const auto& user : users) {
    PresenceUpdate update{user, kPresenceOffline, std::nullopt};
    if (auto id = base::Uuid::parse(user)) {
      if (const auto it = answer.find(*id); it != answer.end()) {
        update.presence = presence_from_word(it->second.presence);
        update.activity = UserActivity::from_json(it->second.activity);
      }
    }
    updates.push_back(std::move(update));
  }

  People& people = state.profiles;
  for (const auto& update : updates) {
    if (people.find(update.user_id))
      people.presence_stamps.insert_or_assign(update.user_id, now_ms);
  }
  for (auto& user : apply_presences(people, std::move(updates))) {
    state.record(Change::about(ChangeKind::presence, std::move(user)));
  }
  return true;
}

}  // namespace tivak::core
