#include <algorithm>
#include <utility>

#include "core/state/state.hpp"

namespace tivak::core {

void State::learn_conversation(const DmConversationDto& conversation, bool live,
                               std::int64_t stamp) {
  auto people = KnownPerson::from_conversation(conversation);
  if (live) {
    std::vector<std::string> told;
    for (const auto& person : people) {
      if (person.presence != kPresenceUnknown) told.push_back(person.user_id);
    }
    learn_people(std::move(people));
    for (auto& user_id : told) {
      if (profiles.find(user_id))
        profiles.presence_stamps.insert_or_assign(std::move(user_id), stamp);
    }
  } else {
    offer_people(std::move(people), stamp);
  }

  auto entry = Conversation::from_dto(conversation);
  auto& list = conversations.list;
  const auto held = std::find_if(list.begin(), list.end(), [&](const Conversation& c) {
    return c.channel_id == entry.channel_id;
  });
  if (held != list.end()) {
    *held = std::move(entry);
  } else {
    list.insert(list.begin(), std::move(entry));
  }
  record(ChangeKind::dms);
}

bool State::drop_conversation(std::string_view channel_id) {
  messages.forget_channel(channel_id);
  if (unread.remove(channel_id)) record(ChangeKind::unread);
  conversations.remove_channel(channel_id);
  bool left = false;
  if (!nav.active_server_id && nav.active_channel_id == channel_id) {
    nav.active_channel_id.reset();
    nav.active_dm_recipient.reset();
    nav.pending_dm.reset();
    record(ChangeKind::nav);
    left = true;
  }
  record(ChangeKind::dms);
  record(Change::about(ChangeKind::messages, std::string(channel_id)));
  return left;
}

void State::touch_conversation(std::string_view channel_id, Timestamp at) {
  auto& list = conversations.list;
  const auto held = std::find_if(list.begin(), list.end(),
                                 [&](const Conversation& c) { return c.channel_id == channel_id; });
  if (held == list.end()) return;
  held->last_message_at = at;
  if (list.size() > 1) Conversations::sort(list);
  record(ChangeKind::dms);
}

bool State::is_viewing(std::string_view channel_id) const {
  if (!app.focused) return false;
  if (nav.active_channel_id == channel_id) return true;
  if (!app.quick_chat) return false;
  const auto& list = conversations.list;
  const auto first = std::find_if(list.begin(), list.end(), [&](const Conversation& c) {
    return c.other_user_id == app.quick_chat->user_id;
  });
  return first != list.end() && first->channel_id == channel_id;
}

}  // namespace tivak::core
