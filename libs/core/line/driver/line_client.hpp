#pragma once

// What front ends and tasks ask of the line through a `Client`: each runs its step on the
// actor and returns once it ran there.

#include <optional>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "base/json.hpp"
#include "core/line/machine/call_outcome.hpp"

namespace tivak::core {

class Client;

// A request on the live line and its outcome; none when the request was given up without one
// (the session was reset).
boost::asio::awaitable<std::optional<line::CallOutcome>> line_call(const Client& client,
                                                                   std::string call,
                                                                   base::json::Value arguments);

// Starts the line after sign-in (once per session).
boost::asio::awaitable<void> start_line(const Client& client);
// The network watcher: the network changed or came back.
boost::asio::awaitable<void> network_changed(const Client& client);
// The online switch: turning on nudges the line.
boost::asio::awaitable<void> set_online(const Client& client, bool on);
// A full reconnect now.
boost::asio::awaitable<void> reconnect_now(const Client& client);
// Only closes every open connection; the line comes back on its own.
boost::asio::awaitable<void> close_connections(const Client& client);
// The "typing" notice with the caller's fields; dropped when the line is not up.
boost::asio::awaitable<void> send_typing(const Client& client, base::json::Value fields);
// The app window became visible or hidden.
boost::asio::awaitable<void> set_window_visible(const Client& client, bool visible);

}  // namespace tivak::core
