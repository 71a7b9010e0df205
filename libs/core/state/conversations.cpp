#include "core/state/conversations.hpp"

#include <algorithm>

namespace tivak::core {
namespace {

std::int64_t sort_key(const Conversation& c) {
  const Timestamp t = c.last_message_at.value_or(0);
  std::int64_t ms = t / 1000;
  if (t % 1000 != 0 && t < 0) --ms;
  return ms;
}

}  // namespace

Conversation Conversation::from_dto(const DmConversationDto& dto) {
  Conversation c;
  c.channel_id = dto.channel_id;
  c.last_message_at = dto.last_message_at;
  c.kind = dto.kind;
  c.name = dto.name;
  if (dto.kind == DmKind::group) {
    if (dto.members) {
      for (const auto& member : *dto.members)
        c.member_ids.push_back(member.user_id);
    }
  } else {
    c.other_user_id = dto.other_user_id;
  }
  return c;
}

void Conversations::remove_channel(std::string_view channel_id) {
  std::erase_if(list, [&](const Conversation& c) { return c.channel_id == channel_id; });
  if (const auto it = send_unavailable.find(channel_id); it != send_unavailable.end()) {
    send_unavailable.erase(it);
  }
}

void Conversations::sort(std::vector<Conversation>& list) {
  std::stable_sort(list.begin(), list.end(), [](const Conversation& a, const Conversation& b) {
    return sort_key(a) > sort_key(b);
  });
}

}  // namespace tivak::core
