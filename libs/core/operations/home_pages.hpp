#pragma once

// The home side: leaving whatever is open for the social, clips or lurking page, and reopening
// places (a server, or the home side) one after the other.

#include <optional>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "core/state/nav_state.hpp"

namespace tivak::core {

class Client;

// A place to reopen: a server, or none for the home side.
using Place = std::optional<std::string>;

boost::asio::awaitable<void> open_home_page(const Client& client, HomeSection section);

// Reopens each place in order, each after the previous one completed: a server without a
// channel, the home side on its social page.
boost::asio::awaitable<void> replay_places(const Client& client, std::vector<Place> places);

}  // namespace tivak::core
