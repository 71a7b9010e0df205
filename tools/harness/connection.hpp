#pragma once

// Serving one accepted connection of the test service: HTTP/1.1 with keep-alive, and the
// websocket at /ws.

#include <memory>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include "harness/service_state.hpp"

namespace tivak::harness {

// Runs until the connection closes; `tls` is null for plain TCP.
boost::asio::awaitable<void> serve_connection(boost::asio::ip::tcp::socket socket,
                                              std::shared_ptr<ServiceState> state,
                                              std::shared_ptr<boost::asio::ssl::context> tls);

}  // namespace tivak::harness
