#pragma once

// Following a server on the line after an event told the client about it: the follow request,
// the server added to the list when missing, then its voice roster.

#include <cstdint>

#include <boost/asio/awaitable.hpp>

#include "core/api_rest/server_record.hpp"

namespace tivak::core {

class Client;

// `is_new`: the event found the server missing from the list. `generation`: the state's
// session epoch when the event was applied; a later session refuses the task's results.
boost::asio::awaitable<void> follow_server_task(Client client, ServerRecord server, bool is_new,
                                                std::uint64_t generation);

}  // namespace tivak::core
