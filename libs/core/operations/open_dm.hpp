#pragma once

// Opening a direct conversation: the conversation becomes the open place, its notifications
// are read, and its history is loaded (first time) or refreshed (held copy).

#include <string>

#include <boost/asio/awaitable.hpp>

namespace tivak::core {

class Client;

boost::asio::awaitable<void> open_dm(const Client& client, std::string channel);

}  // namespace tivak::core
