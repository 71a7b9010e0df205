#pragma once

// Bringing a server's members into the state and asking the line for their presence.

#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "core/core_error.hpp"

namespace tivak::core {

class Client;

// Members' presence is asked for in groups of at most this many users.
inline constexpr std::size_t kShowMembersGroup = 100;
// The first member page holds at most this many members.
inline constexpr std::uint32_t kMemberPageLimit = 100;

// Loads the first member page, applies it, then shows the active server's members.
boost::asio::awaitable<CoreResult<void>> load_members(const Client& client, std::string server);

// Forgets which server was shown and shows the active server's loaded members.
boost::asio::awaitable<void> show_active_members(const Client& client);

// Asks the line for the users' presence, a group after the previous one was answered; stops
// at the first group refused, failed or overtaken by another active server.
boost::asio::awaitable<void> show_members(const Client& client, std::string server,
                                          std::vector<std::string> users);

}  // namespace tivak::core
