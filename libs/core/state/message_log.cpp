#include "core/state/message_log.hpp"

#include <algorithm>
#include <utility>

namespace tivak::core {
namespace {

// The reaction list of the target, copied on write; null when the channel, the message or the
// thread reply is missing. The message is copied before the reply is looked up.
std::vector<Reaction>* reactions_of(MessageLog& log, std::string_view channel_id,
                                    std::string_view message_id,
                                    std::optional<std::string_view> reply_id) {
  auto* list = log.cache.find(channel_id);
  if (!list) return nullptr;
  const auto it = std::find_if(list->begin(), list->end(),
                               [&](const SharedMessage& m) { return m->id == message_id; });
  if (it == list->end()) return nullptr;
  ChatMessage& message = make_mut(*it);
  if (!reply_id) return &message.reactions;
  const auto reply = std::find_if(message.thread_replies.begin(), message.thread_replies.end(),
                                  [&](const ThreadReply& r) { return r.id == *reply_id; });
  return reply == message.thread_replies.end() ? nullptr : &reply->reactions;
}

}  // namespace

void MessageLog::put_channel(std::string channel_id, MessageList messages) {
  cache.remove(channel_id);
  cache.put(channel_id, std::move(messages));
  if (cache.size() <= kChannelBound) return;
  for (const auto& [id, list] : cache) {
    if (id == channel_id || held_back.contains(id)) continue;
    const std::string victim = id;
    forget_channel(victim);
    return;
  }
}

void MessageLog::forget_channel(std::string_view channel_id) {
  cache.remove(channel_id);
  const std::string key(channel_id);
  has_more.erase(key);
  has_newer.erase(key);
  validated_at.erase(key);
  held_back.erase(key);
}

bool MessageLog::add_reaction(std::string_view channel_id, std::string_view message_id,
                              std::optional<std::string_view> reply_id, Reaction reaction) {
  auto* reactions = reactions_of(*this, channel_id, message_id, reply_id);
  if (!reactions) return false;
  put_reaction(std::move(reaction), *reactions);
  return true;
}

bool MessageLog::remove_reaction(std::string_view channel_id, std::string_view message_id,
                                 std::optional<std::string_view> reply_id, std::string_view emoji,
                                 std::string_view user_id) {
  auto* reactions = reactions_of(*this, channel_id, message_id, reply_id);
  if (!reactions) return false;
  std::erase_if(*reactions,
                [&](const Reaction& r) { return r.emoji == emoji && r.user_id == user_id; });
  return true;
}

bool MessageLog::remove_message(std::string_view channel_id, std::string_view message_id) {
  auto* list = cache.find(channel_id);
  if (!list) return false;
  std::erase_if(*list, [&](const SharedMessage& m) { return m->id == message_id; });
  for (auto& message : *list) {
    if (message->reply_to && message->reply_to->id == message_id)
      make_mut(message).reply_to.reset();
  }
  return true;
}

void put_reaction(Reaction reaction, std::vector<Reaction>& reactions) {
  std::erase_if(reactions, [&](const Reaction& r) {
    return r.user_id == reaction.user_id && r.emoji == reaction.emoji;
  });
  reactions.push_back(std::move(reaction));
}

}  // namespace tivak::core
