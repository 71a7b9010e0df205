#include <algorithm>
#include <utility>

#include "core/state/state.hpp"

namespace tivak::core {

void State::learn_people(std::vector<KnownPerson> people) {
  std::vector<std::string> changed;
  for (auto& record : people) {
    const KnownPerson* held = profiles.find(record.user_id);
    const PresenceCode presence = profiles.merged_presence(record, held);
    KnownPerson candidate;
    if (profiles.is_masked(record.user_id)) {
      candidate = profiles.masked_entry(record.user_id, presence);
    } else {
      candidate.activity = profiles.merged_activity(record, held);
      candidate.user_id = std::move(record.user_id);
      candidate.nickname = std::move(record.nickname);
      candidate.avatar_url = std::move(record.avatar_url);
      const auto keep = [&](std::optional<std::string>& mine,
                            const std::optional<std::string> KnownPerson::*field) {
        return mine ? std::move(mine) : (held ? held->*field : std::nullopt);
      };
      candidate.banner_url = keep(record.banner_url, &KnownPerson::banner_url);
      candidate.banner_color = keep(record.banner_color, &KnownPerson::banner_color);
      candidate.avatar_color = keep(record.avatar_color, &KnownPerson::avatar_color);
      candidate.status = record.status ? std::move(record.status)
                                       : (held ? held->status : ThreeState<std::string>{});
      candidate.flags = record.flags ? record.flags : (held && held->flags ? held->flags : 0u);
      candidate.presence = presence;
    }
    if (held && *held == candidate) continue;
    changed.push_back(candidate.user_id);
    profiles.put(std::move(candidate));
  }
  profiles.prune();
  for (auto& user_id : changed)
    record(Change::about(ChangeKind::profile, std::move(user_id)));
}

void State::offer_people(std::vector<KnownPerson> people, std::int64_t requested_at) {
  if (!profiles.presence_stamps.empty()) {
    for (auto& person : people) {
      const auto stamp = profiles.presence_stamps.find(person.user_id);
      if (stamp == profiles.presence_stamps.end() || stamp->second < requested_at) continue;
      person.presence = kPresenceUnknown;
      person.activity.reset();
    }
  }
  learn_people(std::move(people));
}

void State::spread_person(std::string_view user_id, const KnownPerson& person) {
  ServerMembers::apply_profile(members.open, user_id, person);
  std::vector<std::string> servers;
  for (auto& [server_id, list] : members.cache) {
    const bool holds = std::any_of(list.begin(), list.end(),
                                   [&](const SharedMember& m) { return m->user_id == user_id; });
    if (!holds) continue;
    ServerMembers::apply_profile(list, user_id, person);
    servers.push_back(server_id);
  }

  std::vector<std::string> channels;
  for (auto& [channel_id, list] : messages.cache) {
    bool holds = false;
    for (auto& message : list) {
      if (message->author_id != user_id) continue;
      holds = true;
      if (message->author_nickname == person.nickname &&
          message->author_avatar_url == person.avatar_url) {
        continue;
      }
      ChatMessage& mine = make_mut(message);
      mine.author_nickname = person.nickname;
      mine.author_avatar_url = person.avatar_url;
    }
    if (holds) channels.push_back(channel_id);
  }

  for (auto& id : servers)
    record(Change::about(ChangeKind::members, std::move(id)));
  for (auto& id : channels)
    record(Change::about(ChangeKind::messages, std::move(id)));
}

}  // namespace tivak::core
