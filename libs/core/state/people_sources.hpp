#pragma once

// Person entries built from what other records say about people: message authors and server
// members.

#include <optional>
#include <vector>

#include "core/api_rest/member_records.hpp"
#include "core/records/chat_message.hpp"
#include "core/state/known_person.hpp"
#include "core/state/message_log.hpp"
#include "core/state/text_sets.hpp"

namespace tivak::core {

// The next author not yet taken, from the first message they wrote in the list; takes every
// author it passes. Only names and avatars are known of an author.
std::optional<KnownPerson> person_from_author(const std::vector<ChatMessage>& messages,
                                              std::size_t& next, TextHashSet& taken);

// One entry per distinct author, in the order of each author's first message.
std::vector<KnownPerson> collect_unique(const std::vector<ChatMessage>& messages);

// A member's person entry: status and activity told (none when absent), flags and presence as
// the member carries them.
KnownPerson person_from_member(const MemberRecord& member);

}  // namespace tivak::core
