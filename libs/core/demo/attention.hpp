#pragma once

// Read-only queries the views share over the client state: unread mentions per channel, the
// channels that should draw the user, and the colour a member's name takes in a server. They
// run under the state's read lock and borrow what they can.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/state/inbox.hpp"

namespace tivak::core {

struct State;

// Channel id (borrowed from the inbox) to its number of unread mentions; only counts of 1
// or more are present. Read notices, notices without a server and voice invitations do not
// count.
std::unordered_map<std::string_view, std::uint32_t> mention_counts(const Inbox& inbox);

// The channels with unread messages that are not muted, and at level "mentions" only those
// with an unread mention; in the unread map's order, which is not fixed.
std::vector<std::string> channels_needing_attention(const State& state);

// The colour of the member's highest coloured role that is not the default one; none when
// the member or the server's roles are unknown.
std::optional<std::string_view> member_colour(const State& state, std::string_view server_id,
                                              std::string_view user_id);

}  // namespace tivak::core
