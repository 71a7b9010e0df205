#include "core/line/connection/connection_task.hpp"

#include <openssl/ssl.h>

#include <fmt/format.h>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>

#include "core/line/connection/line_reader.hpp"
#include "core/line/connection/line_tls.hpp"

namespace tivak::core::line {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

constexpr auto use_tuple = asio::as_tuple(asio::use_awaitable);

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// Where the address leads.
struct Target {
  bool tls = false;
  std::string host;           // a name, or an address without brackets
  bool host_is_name = false;  // only names go into SNI
  std::string port;
  std::string host_header;  // as the address writes it, with the port when given
  std::string path;         // path and query
};

std::expected<Target, std::string> target_of(std::string_view address) {
  auto parsed = boost::urls::parse_uri(address);
  if (!parsed) return std::unexpected(fmt::format("not an address: {}", parsed.error().message()));
  Target target;
  const std::string_view scheme = parsed->scheme();
  if (scheme != "ws" && scheme != "wss") {
    return std::unexpected(fmt::format("not a websocket address: {}", scheme));
  }
  target.tls = scheme == "wss";
  switch (parsed->host_type()) {
    case boost::urls::host_type::name:
      target.host = parsed->host_name();
      target.host_is_name = true;
      break;
    case boost::urls::host_type::ipv4:
      target.host = parsed->host_ipv4_address().to_string();
      break;
    case boost::urls::host_type::ipv6:
      target.host = parsed->host_ipv6_address().to_string();
      break;
    default:
      return std::unexpected(std::string("the address has no host"));
  }
  if (target.host.empty()) return std::unexpected(std::string("the address has no host"));
  target.port = parsed->has_port() ? std::string(parsed->port()) : (target.tls ? "443" : "80");
  target.host_header = std::string(parsed->encoded_host_and_port());
  target.path = parsed->encoded_path().empty() ? "/" : std::string(parsed->encoded_path());
  if (parsed->has_query()) target.path += "?" + std::string(parsed->encoded_query());
  return target;
}

websocket::stream_base::timeout line_timeouts(std::chrono::seconds handshake) {
  websocket::stream_base::timeout timeouts{};
  timeouts.handshake_timeout = handshake;
  timeouts.idle_timeout = websocket::stream_base::none();
  timeouts.keep_alive_pings = false;
  return timeouts;
}

// One open websocket, shared by its reading and writing halves (both on one strand).
template <class Stream>
class Session {
 public:
  template <class... Args>
  Session(LineInputSender inputs, std::uint64_t conn, Args&&... args)
      : ws(std::forward<Args>(args)...), inputs_(std::move(inputs)), conn_(conn) {}

  // False when the actor is gone.
  bool report(LineInput input) { return inputs_.send(ConnLineInput{conn_, std::move(input)}); }

  // Writes a close frame once. Our own close ends the pending read early, so the end is
  // reported once both the closing handshake and the read are over.
  asio::awaitable<void> close(std::uint16_t code) {
    if (closing_ || ended_) co_return;
    closing_ = true;
    websocket::close_reason reason(code);
    auto [error] = co_await ws.async_close(reason, use_tuple);
    close_outcome_ = error ? LineInput::Closed{1006, error.message()} : closed_by_peer();
    if (read_over_) finish(*close_outcome_);
  }

  // Holds the session while it reads: the writing half may end first.
  static asio::awaitable<void> read_all(std::shared_ptr<Session> self) {
    co_await self->read_until_closed();
  }

  asio::awaitable<void> write_all(OutgoingReceiver outgoing) {
    while (true) {
      std::optional<OutgoingCommand> command = co_await outgoing.receive();
      if (ended_) co_return;  // already reported closed: what is queued goes nowhere
      if (!command) {
        // The driver let go of the connection without a close.
        co_await close(1000);
        co_return;
      }
      if (const auto* close_command = std::get_if<OutgoingCommand::Close>(&command->command)) {
        co_await close(close_command->code);
        co_return;
      }
      const auto& text = std::get<OutgoingCommand::Text>(command->command).text;
      auto [error, written] = co_await ws.async_write(asio::buffer(text), use_tuple);
      if (error) co_return;  // the reading half reports the end
    }
  }

  websocket::stream<Stream> ws;

 private:
  asio::awaitable<void> read_until_closed() {
    while (true) {
      beast::flat_buffer buffer;
      auto [error, size] = co_await ws.async_read(buffer, use_tuple);
      if (error) {
        read_over_ = true;
        if (!closing_) {
          finish(closed_by(error));
        } else if (close_outcome_) {
          finish(*close_outcome_);
        }
        co_return;
      }
      // Binary messages are no sign of life.
      if (!ws.got_text()) continue;
      const std::string_view text(static_cast<const char*>(buffer.data().data()), buffer.size());
      if (!report(LineInput{LineInput::Frames{read_message(text)}}) && !closing_) {
        co_await close(1000);
        co_return;
      }
    }
  }

  void finish(LineInput::Closed closed) {
    if (ended_) return;
    ended_ = true;
    report(LineInput{std::move(closed)});
  }

  // The close frame the service sent; 1005 when it carried no code.
  LineInput::Closed closed_by_peer() const {
    const auto& reason = ws.reason();
    const std::uint16_t code =
        reason.code == websocket::close_code::none ? 1005 : static_cast<std::uint16_t>(reason.code);
    return {code, std::string(std::string_view(reason.reason))};
  }

  LineInput::Closed closed_by(const beast::error_code& error) const {
    if (error == websocket::error::closed) return closed_by_peer();
    if (error == asio::error::eof) return {1006, ""};
    return {1006, error.message()};
  }

  LineInputSender inputs_;
  std::uint64_t conn_;
  bool closing_ = false;
  bool read_over_ = false;
  bool ended_ = false;  // Closed was reported
  std::optional<LineInput::Closed> close_outcome_;
};

// The websocket handshake and the loops, once the stream is connected (and secured).
template <class Stream>
asio::awaitable<void> serve(std::shared_ptr<Session<Stream>> session, const Target& target,
                            OutgoingReceiver outgoing, const ConnectionSettings& settings) {
  auto& ws = session->ws;
  beast::get_lowest_layer(ws).expires_never();
  ws.set_option(line_timeouts(settings.handshake_timeout));
  ws.read_message_max(settings.max_message_bytes);
  auto [error] = co_await ws.async_handshake(target.host_header, target.path, use_tuple);
  if (error) {
    session->report(LineInput{LineInput::Closed{1006, error.message()}});
    co_return;
  }
  ws.text(true);
  if (!session->report(LineInput{LineInput::Opened{}})) {
    co_await session->close(1000);
    co_return;
  }
  asio::co_spawn(co_await asio::this_coro::executor, Session<Stream>::read_all(session),
                 asio::detached);
  co_await session->write_all(std::move(outgoing));
}

asio::awaitable<void> run_plain(Target target, tcp::resolver::results_type endpoints,
                                OutgoingReceiver outgoing, LineInputSender inputs,
                                std::uint64_t conn, ConnectionSettings settings) {
  auto executor = co_await asio::this_coro::executor;
  auto session = std::make_shared<Session<PlainStream>>(std::move(inputs), conn, executor);
  auto& lowest = beast::get_lowest_layer(session->ws);
  lowest.expires_after(settings.handshake_timeout);
  auto [error, endpoint] = co_await lowest.async_connect(endpoints, use_tuple);
  if (error) {
    session->report(LineInput{LineInput::Closed{1006, error.message()}});
    co_return;
  }
  co_await serve(session, target, std::move(outgoing), settings);
}

asio::awaitable<void> run_tls(Target target, tcp::resolver::results_type endpoints,
                              OutgoingReceiver outgoing, LineInputSender inputs, std::uint64_t conn,
                              ConnectionSettings settings) {
  if (!settings.tls) {
    auto made = make_line_tls();
    if (!made) {
      inputs.send(ConnLineInput{conn, LineInput{LineInput::Closed{1006, made.error()}}});
      co_return;
    }
    settings.tls = std::move(*made);
  }
  auto executor = co_await asio::this_coro::executor;
  auto session =
      std::make_shared<Session<TlsStream>>(std::move(inputs), conn, executor, *settings.tls);
  auto& tls = session->ws.next_layer();
  auto& lowest = beast::get_lowest_layer(session->ws);
  lowest.expires_after(settings.handshake_timeout);
  auto [connect_error, endpoint] = co_await lowest.async_connect(endpoints, use_tuple);
  if (connect_error) {
    session->report(LineInput{LineInput::Closed{1006, connect_error.message()}});
    co_return;
  }
  if (target.host_is_name && !SSL_set_tlsext_host_name(tls.native_handle(), target.host.c_str())) {
    session->report(LineInput{LineInput::Closed{1006, "the TLS server name could not be set"}});
    co_return;
  }
  tls.set_verify_mode(ssl::verify_peer);
  tls.set_verify_callback(ssl::host_name_verification(target.host));
  auto [handshake_error] = co_await tls.async_handshake(ssl::stream_base::client, use_tuple);
  if (handshake_error) {
    session->report(LineInput{LineInput::Closed{1006, handshake_error.message()}});
    co_return;
  }
  co_await serve(session, target, std::move(outgoing), settings);
}

}  // namespace

asio::awaitable<void> run_connection(std::string address, OutgoingReceiver outgoing,
                                     LineInputSender inputs, std::uint64_t conn,
                                     ConnectionSettings settings) {
  auto target = target_of(address);
  if (!target) {
    inputs.send(ConnLineInput{conn, LineInput{LineInput::Closed{1006, target.error()}}});
    co_return;
  }
  tcp::resolver resolver(co_await asio::this_coro::executor);
  auto [error, endpoints] = co_await resolver.async_resolve(target->host, target->port, use_tuple);
  if (error) {
    inputs.send(ConnLineInput{conn, LineInput{LineInput::Closed{1006, error.message()}}});
    co_return;
  }
  if (target->tls) {
    co_await run_tls(std::move(*target), std::move(endpoints), std::move(outgoing),
                     std::move(inputs), conn, std::move(settings));
  } else {
    co_await run_plain(std::move(*target), std::move(endpoints), std::move(outgoing),
                       std::move(inputs), conn, std::move(settings));
  }
}

void start_connection(asio::any_io_executor executor, std::string address,
                      OutgoingReceiver outgoing, LineInputSender inputs, std::uint64_t conn,
                      ConnectionSettings settings) {
  asio::co_spawn(asio::make_strand(executor),
                 run_connection(std::move(address), std::move(outgoing), std::move(inputs), conn,
                                std::move(settings)),
                 asio::detached);
}

}  // namespace tivak::core::line
