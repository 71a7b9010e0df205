#include "core/state/people_sources.hpp"

namespace tivak::core {

std::optional<KnownPerson> person_from_author(const std::vector<ChatMessage>& messages,
                                              std::size_t& next, TextHashSet& taken) {
  while (next < messages.size()) {
    const ChatMessage& m = messages[next++];
    if (!taken.insert(m.author_id).second) continue;
    return KnownPerson::make(m.author_id, m.author_nickname, m.author_avatar_url, std::nullopt,
                             std::nullopt, std::nullopt);
  }
  return std::nullopt;
}

std::vector<KnownPerson> collect_unique(const std::vector<ChatMessage>& messages) {
  std::vector<KnownPerson> people;
  TextHashSet taken;
  std::size_t next = 0;
  while (auto person = person_from_author(messages, next, taken))
    people.push_back(std::move(*person));
  return people;
}

KnownPerson person_from_member(const MemberRecord& member) {
  KnownPerson person =
      KnownPerson::make(member.user_id, member.nickname, member.avatar_url, member.banner_url,
                        member.banner_color, member.avatar_color);
  person.status = ThreeState<std::string>(std::in_place, member.status);
  person.activity =
      ThreeState<UserActivity>(std::in_place, UserActivity::from_json(member.activity));
  person.flags = member.flags;
  person.presence = member.presence;
  return person;
}

}  // namespace tivak::core
