#pragma once

// How a fetched page of a channel's newest messages joins the held history. Unchanged
// messages keep their shared record, unconfirmed local sends and locally shown asides survive,
// and a channel keeps at most 500 plain messages.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/state/message_log.hpp"

namespace tivak::core {

inline constexpr std::size_t kHistoryBound = 500;
// A page this long means older messages are likely beyond it.
inline constexpr std::size_t kFullPage = 50;
// A confirmed copy may be stamped up to this long before the local send it confirms.
inline constexpr std::int64_t kSendMatchWindowMs = 300000;

// Messages order by creation time, then by id.
bool orders_before(const ChatMessage& a, const ChatMessage& b);
// A local send not yet confirmed: pending or failed.
bool unconfirmed(const ChatMessage& m);
// Neither an aside nor unconfirmed.
bool plain(const ChatMessage& m);

// The fetched message is the confirmed form of the held local send: same text, same
// attachment addresses in the same order.
bool same_send(const ChatMessage& held, const ChatMessage& fetched);

namespace tail {

// Removes plain messages beyond `maximum`, from the oldest end (or the newest); asides and
// unconfirmed sends stay, so the list may stay longer. True when anything went.
bool trim(MessageList& list, std::size_t maximum, bool from_new_end);

// Where the message belongs in a history ordered by time: after the last confirmed message it
// orders at or after (with the unconfirmed sends that follow it). No insert when a confirmed
// message with its id is met first.
std::pair<bool, std::size_t> insert_position(const MessageList& history,
                                             const ChatMessage& message);

// Puts the held asides back into the merged list at their time positions; a fetched copy of
// an aside gives way to the held one.
MessageList restore_asides(MessageList merged, const MessageList& asides);

}  // namespace tail

// The page as shared records, in page order, reusing a held record equal in every field.
MessageList share_page(const MessageList& held, std::vector<ChatMessage> page);

// Merges a page of the channel's newest messages (oldest first), fetched from `fetched_at`.
void merge_page(MessageLog& log, std::string_view channel, std::vector<ChatMessage> page,
                std::int64_t fetched_at);

// Trims to 500 (marking older messages beyond) and stores the list as the channel's history.
void store_trimmed(MessageLog& log, std::string channel, MessageList list);

// The channel has both a held history and a fetch stamp.
bool in_both(const MessageLog& log, std::string_view channel);

}  // namespace tivak::core
