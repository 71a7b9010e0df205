#pragma once

// Looking through the conversation list, ordering it newest first, and keeping a recent-first
// list of records keyed by a text.

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "core/state/conversations.hpp"

namespace tivak::core {

// The first conversation of the channel, or none.
const Conversation* find_conversation(const std::vector<Conversation>& list,
                                      std::string_view channel_id);

// The conversations by their last activity in whole seconds, latest first; a conversation
// without one counts as 0, and conversations of the same second keep their list order.
std::vector<const Conversation*> newest_first(const std::vector<Conversation>& list);

// Puts the record first, after removing every record with the same key (the others keep
// their order).
template <class T, class KeyOf>
void put_front(std::vector<T>& list, T record, KeyOf key_of) {
  const auto key = key_of(record);
  std::erase_if(list, [&](const T& held) { return key_of(held) == key; });
  list.insert(list.begin(), std::move(record));
}

}  // namespace tivak::core
