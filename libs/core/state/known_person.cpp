#include "core/state/known_person.hpp"

#include <utility>

namespace tivak::core {
namespace {

// A record's activity text: none when absent or unreadable, which counts as told.
ThreeState<UserActivity> told_activity(const std::optional<std::string>& text) {
  return ThreeState<UserActivity>(std::in_place,
                                  text ? UserActivity::from_json(*text) : std::nullopt);
}

}  // namespace

KnownPerson KnownPerson::make(std::string user_id, std::optional<std::string> nickname,
                              std::optional<std::string> avatar_url,
                              std::optional<std::string> banner_url,
                              std::optional<std::string> banner_color,
                              std::optional<std::string> avatar_color) {
  KnownPerson person;
  person.user_id = std::move(user_id);
  person.nickname = std::move(nickname);
  person.avatar_url = std::move(avatar_url);
  person.banner_url = std::move(banner_url);
  person.banner_color = std::move(banner_color);
  person.avatar_color = std::move(avatar_color);
  return person;
}

std::vector<KnownPerson> KnownPerson::from_conversation(const DmConversationDto& conversation) {
  std::vector<KnownPerson> people;
  if (conversation.other_user_id) {
    auto other = make(*conversation.other_user_id, conversation.other_nickname,
                      conversation.other_avatar_url, conversation.other_banner_url,
                      conversation.other_banner_color, conversation.other_avatar_color);
    if (conversation.other_status)
      other.status = ThreeState<std::string>(conversation.other_status);
    other.activity = told_activity(conversation.other_activity);
    other.flags = conversation.other_flags;
    other.presence = conversation.other_presence;
    people.push_back(std::move(other));
  }
  if (conversation.members) {
    for (const auto& member : *conversation.members) {
      auto person = make(member.user_id, member.nickname, member.avatar_url, std::nullopt,
                         std::nullopt, member.avatar_color);
      person.flags = member.flags;
      person.presence = member.presence;
      people.push_back(std::move(person));
    }
  }
  return people;
}

KnownPerson KnownPerson::from_dto(const FriendDto& friend_record) {
  auto person =
      make(friend_record.user_id, friend_record.nickname, friend_record.avatar_url,
           friend_record.banner_url, friend_record.banner_color, friend_record.avatar_color);
  person.status = ThreeState<std::string>(std::in_place, friend_record.status);
  person.activity = told_activity(friend_record.activity);
  person.presence = friend_record.presence;
  return person;
}

}  // namespace tivak::core
