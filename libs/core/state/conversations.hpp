#pragma once

// The user's direct and group conversations, newest first, and the channels in which sending
// is not possible.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/api_rest/dm_records.hpp"
#include "core/state/text_sets.hpp"
#include "core/state/timestamp.hpp"

namespace tivak::core {

struct Conversation {
  std::string channel_id;
  std::optional<std::string> other_user_id;  // pair and self conversations only
  std::optional<Timestamp> last_message_at;
  DmKind kind = DmKind::pair;
  std::vector<std::string> member_ids;  // group conversations only
  std::optional<std::string> name;

  static Conversation from_dto(const DmConversationDto& dto);

  friend bool operator==(const Conversation&, const Conversation&) = default;
};

struct Conversations {
  std::vector<Conversation> list;  // newest first
  TextHashSet send_unavailable;

  // Removes the channel's entries and its send mark.
  void remove_channel(std::string_view channel_id);
  // Newest first by the last message's whole millisecond (none counts as 0); ties keep order.
  static void sort(std::vector<Conversation>& list);

  friend bool operator==(const Conversations&, const Conversations&) = default;
};

}  // namespace tivak::core
