#pragma once

// One websocket connection of the line: opens it, writes what the driver queues, reads what
// the service sends, and reports Opened, Frames and Closed for its connection number.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/ssl/context.hpp>

#include "core/line/connection/outgoing_command.hpp"
#include "core/line/machine/line_input.hpp"
#include "core/runtime/channel.hpp"

namespace tivak::core::line {

// Where a connection task reports: any channel whose values a `ConnLineInput` becomes (the
// actor's mailbox, or a channel of line inputs alone).
class LineInputSender {
 public:
  LineInputSender() = default;
  template <class T>
  LineInputSender(runtime::Sender<T> sender)  // NOLINT: every such channel converts
      : send_([sender = std::move(sender)](ConnLineInput input) {
          return sender.send(T(std::move(input)));
        }) {}

  // False, and the input dropped, when the receiver is gone.
  bool send(ConnLineInput input) const { return send_ && send_(std::move(input)); }

 private:
  std::function<bool(ConnLineInput)> send_;
};

inline constexpr std::size_t kMaxMessageBytes = 16 * 1024 * 1024;

struct ConnectionSettings {
  // For wss; null: the system's authorities.
  std::shared_ptr<boost::asio::ssl::context> tls;
  std::size_t max_message_bytes = kMaxMessageBytes;
  // Bounds the TCP connect, the TLS handshake and the websocket opening and closing
  // handshakes. An open connection has no idle limit here: the machine watches for silence.
  std::chrono::seconds handshake_timeout{30};
};

// Runs until the connection is closed and reported; reports exactly one Closed unless the
// receiver of the inputs is gone. Run it on a strand.
boost::asio::awaitable<void> run_connection(std::string address, OutgoingReceiver outgoing,
                                            LineInputSender inputs, std::uint64_t conn,
                                            ConnectionSettings settings = {});

// Starts `run_connection` detached on a new strand of `executor`.
void start_connection(boost::asio::any_io_executor executor, std::string address,
                      OutgoingReceiver outgoing, LineInputSender inputs, std::uint64_t conn,
                      ConnectionSettings settings = {});

}  // namespace tivak::core::line
