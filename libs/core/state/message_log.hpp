#pragma once

// The message store: the recent messages of at most 30 channels as shared message records,
// oldest first, with the per-channel paging marks. Edits change a message only through copy
// on write, so a record a reader holds never changes under it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/chat_message.hpp"
#include "core/state/ordered_text_map.hpp"
#include "core/state/shared_record.hpp"
#include "core/state/text_sets.hpp"

namespace tivak::core {

using SharedMessage = Shared<ChatMessage>;
using MessageList = std::vector<SharedMessage>;

struct MessageLog {
  static constexpr std::size_t kChannelBound = 30;

  // Channel id -> its messages; the map's order is the order of the last store, oldest first.
  OrderedTextMap<MessageList> cache;
  TextHashMap<bool> has_more;   // older messages exist beyond the list
  TextHashMap<bool> has_newer;  // the list does not reach the newest message
  StampMap validated_at;        // when the list was last checked against the service
  bool loading = false;
  std::optional<ChatMessage> replying_to;  // the composer's reply target
  std::optional<std::string> active_thread;
  std::optional<std::string> flash;  // a message to draw the eye to
  // Kept beside an empty jump target: set when a conversation opened without a held history.
  bool jump_flag = false;
  // Messages arriving while a channel's newest page loads; such a channel is never evicted.
  TextHashMap<std::vector<ChatMessage>> held_back;

  const MessageList* channel(std::string_view channel_id) const { return cache.find(channel_id); }

  // Replaces the channel's list and makes it the newest; past 30 channels, evicts the oldest
  // one that is neither this channel nor held back (none when every other one is held back).
  void put_channel(std::string channel_id, MessageList messages);
  // Drops the channel's list and all its per-channel marks.
  void forget_channel(std::string_view channel_id);

  // A user's reaction on a message or one of its thread replies: true when the target exists.
  bool add_reaction(std::string_view channel_id, std::string_view message_id,
                    std::optional<std::string_view> reply_id, Reaction reaction);
  bool remove_reaction(std::string_view channel_id, std::string_view message_id,
                       std::optional<std::string_view> reply_id, std::string_view emoji,
                       std::string_view user_id);
  // Removes every copy of the message and clears the reply quote of the messages answering it;
  // true when the channel is held.
  bool remove_message(std::string_view channel_id, std::string_view message_id);

  // Places an arriving message in its channel's list by time (`createdAt`, then id), replacing
  // the user's own entry of the same id or the local copy of the same send. A channel not held
  // drops it; while the list does not reach the newest message an ordinary message waits in
  // `held_back` (or is dropped). Past 500 entries the oldest ordinary ones go. True when the
  // list changed; queues nothing.
  bool add(ChatMessage message, std::optional<std::string_view> own_user_id);
};

// Whether a held message is the local copy (pending or failed) of the send that arrived: same
// text and the same attachments.
bool matches_send(const ChatMessage& held, const ChatMessage& arrived);

// A user has one reaction per emoji: an earlier equal one goes, the new one is appended.
void put_reaction(Reaction reaction, std::vector<Reaction>& reactions);

}  // namespace tivak::core
