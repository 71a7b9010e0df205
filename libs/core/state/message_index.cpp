#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "core/state/message_log.hpp"

namespace tivak::core {
namespace {

constexpr std::size_t kListBound = 500;

bool is_local_send(const ChatMessage& message) {
  return message.pending || message.failed;
}

// Messages order by time, then by id compared as bytes.
bool sorts_after(const ChatMessage& held, const ChatMessage& arrived) {
  if (held.created_at != arrived.created_at) return held.created_at > arrived.created_at;
  return held.id > arrived.id;
}

// Where the message goes, scanning back from the newest entry; none when an ordinary entry of
// the same id is met first. Local sends are passed over so they stay below what arrives.
std::optional<std::size_t> position_for(const MessageList& list, const ChatMessage& arrived) {
  std::size_t position = list.size();
  for (std::size_t i = list.size(); i-- > 0;) {
    const ChatMessage& held = *list[i];
    if (is_local_send(held)) continue;
    if (held.id == arrived.id) return std::nullopt;
    if (!sorts_after(held, arrived)) break;
    position = i;
  }
  return position;
}

// Drops the oldest ordinary entries beyond the bound; asides and local sends always stay, so a
// list of many of them may stay above it. True when anything went.
bool trim(MessageList& list) {
  if (list.size() <= kListBound) return false;
  std::size_t excess = list.size() - kListBound;
  const auto before = list.size();
  std::erase_if(list, [&](const SharedMessage& m) {
    if (excess == 0 || m->aside || is_local_send(*m)) return false;
    --excess;
    return true;
  });
  return list.size() != before;
}

}  // namespace

bool matches_send(const ChatMessage& held, const ChatMessage& arrived) {
  if (!is_local_send(held) || held.content != arrived.content) return false;
  return std::equal(held.attachments.begin(), held.attachments.end(), arrived.attachments.begin(),
                    arrived.attachments.end(), [](const Attachment& a, const Attachment& b) {
                      return a.id == b.id && a.url == b.url;
                    });
}

bool MessageLog::add(ChatMessage message, std::optional<std::string_view> own_user_id) {
  const std::string channel_id = message.channel_id;
  const auto newer = has_newer.find(channel_id);
  const bool live = newer == has_newer.end() || !newer->second;
  MessageList* list = cache.find(channel_id);
  if (!list) return false;

  // The service confirming the user's own send: it takes the place of what is shown for it.
  if (own_user_id && *own_user_id == message.author_id) {
    auto same = std::find_if(list->begin(), list->end(),
                             [&](const SharedMessage& m) { return m->id == message.id; });
    if (same == list->end()) {
      same = std::find_if(list->begin(), list->end(),
                          [&](const SharedMessage& m) { return matches_send(*m, message); });
    }
    if (same != list->end()) {
      *same = share(std::move(message));
      return true;
    }
  }

  if (!live && !message.aside) {
    if (const auto held = held_back.find(channel_id); held != held_back.end())
      held->second.push_back(std::move(message));
    return false;
  }

  const auto position = position_for(*list, message);
  if (!position) return false;
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(*position), share(std::move(message)));
  if (trim(*list)) has_more[channel_id] = true;
  // The channel was just used: it moves to the newest end of the store's order.
  auto taken = cache.remove(channel_id);
  cache.put(channel_id, std::move(*taken));
  return true;
}

}  // namespace tivak::core
