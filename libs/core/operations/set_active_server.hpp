#pragma once

// Making a server the current one: the enter step decides from what the state holds, then the
// channel list, layout, roles, members and the open channel's history load side by side.

#include <optional>
#include <string>

#include <boost/asio/awaitable.hpp>

namespace tivak::core {

class Client;

// Completes when every step has ended; each step's failure ends inside it.
boost::asio::awaitable<void> set_active_server(const Client& client, std::string server,
                                               std::optional<std::string> channel);

// Loads a server's channel list and stores it; reopens the places the new list took away.
// Failures are logged on the REST target and change nothing.
boost::asio::awaitable<void> load_server_channels(const Client& client, std::string server);

}  // namespace tivak::core
