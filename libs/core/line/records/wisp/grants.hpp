#pragma once

// What a wisp hears and does in a server, the server permissions it holds, and the counts of
// a live card's tallies. The name lists are open: an unlisted name is held, never refused, and
// a repeated name is kept as often as it comes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;

enum class HearsName : std::uint8_t { shape, members, messages, voice };
constexpr auto json_words(HearsName) {
  return std::to_array<std::string_view>({"shape", "members", "messages", "voice"});
}
using Hears = json::Open<HearsName>;

enum class DoesName : std::uint8_t { post, react, commands };
constexpr auto json_words(DoesName) {
  return std::to_array<std::string_view>({"post", "react", "commands"});
}
using Does = json::Open<DoesName>;

// The server permissions a wisp may be granted, named as the server names them.
enum class GrantPermissionName : std::uint8_t {
  manage_channels,
  manage_roles,
  manage_emojis,
  kick_members,
  manage_messages,
  move_members,
  ban_members,
  create_invites,
  manage_invites
};
constexpr auto json_words(GrantPermissionName) {
  return std::to_array<std::string_view>({"manageChannels", "manageRoles", "manageEmojis",
                                          "kickMembers", "manageMessages", "moveMembers",
                                          "banMembers", "createInvites", "manageInvites"});
}
using GrantPermission = json::Open<GrantPermissionName>;

// A tally's current count by the `action` text of its tally action.
using TallyCounts = json::OrderedMap<std::string, std::uint64_t>;

}  // namespace tivak::core::line
