#include "harness/connection.hpp"

#include <deque>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "harness/gzip.hpp"

namespace tivak::harness {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

constexpr auto use_tuple = asio::as_tuple(asio::use_awaitable);
constexpr std::size_t kBodyLimit = 64 * 1024 * 1024;
constexpr std::size_t kMessageLimit = 16 * 1024 * 1024;

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;
using Request = http::request<http::string_body>;

std::string_view path_of(std::string_view target) {
  return target.substr(0, target.find('?'));
}

LoggedRequest logged_from(const Request& request) {
  LoggedRequest logged;
  logged.method = std::string(request.method_string());
  logged.target = std::string(request.target());
  for (const auto& field : request) {
    logged.headers.push_back(Header{std::string(field.name_string()), std::string(field.value())});
  }
  logged.body = request.body();
  return logged;
}

http::response<http::string_body> response_from(const Answer& answer, const Request& request) {
  http::response<http::string_body> response;
  response.version(request.version());
  response.result(answer.status);
  response.keep_alive(request.keep_alive());
  for (const auto& header : answer.headers)
    response.insert(header.name, header.value);
  if (answer.gzip) {
    response.set(http::field::content_encoding, "gzip");
    response.body() = gzip(answer.body);
  } else {
    response.body() = answer.body;
  }
  response.prepare_payload();
  return response;
}

// A websocket connection: frames to send queue up and go out one after the other.
template <class Stream>
class WsPeer final : public WsOutlet, public std::enable_shared_from_this<WsPeer<Stream>> {
 public:
  explicit WsPeer(Stream stream) : ws_(std::move(stream)) {}

  void push(WsOutgoing outgoing) override {
    asio::post(ws_.get_executor(),
               [self = this->shared_from_this(), outgoing = std::move(outgoing)]() mutable {
                 self->queue_.push_back(std::move(outgoing));
                 self->start_writing();
               });
  }

  asio::awaitable<void> run(Request request, std::shared_ptr<ServiceState> state) {
    auto self = this->shared_from_this();
    ws_.read_message_max(kMessageLimit);
    auto [accept_error] = co_await ws_.async_accept(request, use_tuple);
    if (accept_error) co_return;
    for (auto& frame : state->ws_opened(self))
      queue_.push_back(WsOutgoing::frame(std::move(frame)));
    start_writing();
    while (true) {
      beast::flat_buffer buffer;
      auto [read_error, size] = co_await ws_.async_read(buffer, use_tuple);
      if (read_error) break;
      for (auto& reply : state->ws_received(this, beast::buffers_to_string(buffer.data()))) {
        queue_.push_back(std::move(reply));
      }
      start_writing();
    }
    state->ws_closed(this);
  }

 private:
  void start_writing() {
    if (writing_ || queue_.empty()) return;
    writing_ = true;
    asio::co_spawn(ws_.get_executor(), write_all(this->shared_from_this()), asio::detached);
  }

  // The pointer keeps the peer alive while the frames go out.
  asio::awaitable<void> write_all(std::shared_ptr<WsPeer> /*keep_alive*/) {
    while (!queue_.empty() && !closed_) {
      WsOutgoing next = std::move(queue_.front());
      queue_.pop_front();
      switch (next.kind) {
        case WsOutgoing::Kind::text: {
          ws_.text(true);
          auto [error, size] = co_await ws_.async_write(asio::buffer(next.text), use_tuple);
          if (error) closed_ = true;
          break;
        }
        case WsOutgoing::Kind::close:
        case WsOutgoing::Kind::close_without_code: {
          closed_ = true;
          websocket::close_reason reason;  // without a code, the close frame is empty
          if (next.kind == WsOutgoing::Kind::close) {
            reason.code = next.close_code;
            reason.reason = next.close_reason;
          }
          co_await ws_.async_close(reason, use_tuple);
          break;
        }
        case WsOutgoing::Kind::drop: {
          closed_ = true;
          beast::error_code ignored;
          beast::get_lowest_layer(ws_).socket().close(ignored);
          break;
        }
      }
    }
    writing_ = false;
  }

  websocket::stream<Stream> ws_;
  std::deque<WsOutgoing> queue_;
  bool writing_ = false;
  bool closed_ = false;
};

asio::awaitable<void> close_stream(PlainStream& stream) {
  beast::error_code ignored;
  stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  co_return;
}

asio::awaitable<void> close_stream(TlsStream& stream) {
  beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(1));
  co_await stream.async_shutdown(use_tuple);
}

template <class Stream>
asio::awaitable<void> serve_stream(Stream stream, std::shared_ptr<ServiceState> state) {
  beast::flat_buffer buffer;
  while (true) {
    http::request_parser<http::string_body> parser;
    parser.body_limit(kBodyLimit);
    auto [read_error, size] = co_await http::async_read(stream, buffer, parser, use_tuple);
    if (read_error) co_return;
    Request request = parser.release();

    if (websocket::is_upgrade(request) && path_of(request.target()) == "/ws") {
      auto peer = std::make_shared<WsPeer<Stream>>(std::move(stream));
      co_await peer->run(std::move(request), state);
      co_return;
    }

    const LoggedRequest logged = logged_from(request);
    const Answer answer = state->answer_for(logged);
    if (answer.delay.count() > 0) {
      asio::steady_timer timer(co_await asio::this_coro::executor, answer.delay);
      co_await timer.async_wait(use_tuple);
    }
    auto response = response_from(answer, request);
    state->observe(logged, answer.status);
    auto [write_error, written] = co_await http::async_write(stream, response, use_tuple);
    if (write_error) co_return;
    if (!response.keep_alive()) break;
  }
  co_await close_stream(stream);
}

}  // namespace

asio::awaitable<void> serve_connection(asio::ip::tcp::socket socket,
                                       std::shared_ptr<ServiceState> state,
                                       std::shared_ptr<asio::ssl::context> tls) {
  if (!tls) {
    co_await serve_stream(PlainStream(std::move(socket)), std::move(state));
    co_return;
  }
  TlsStream stream(std::move(socket), *tls);
  beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(5));
  auto [handshake_error] =
      co_await stream.async_handshake(asio::ssl::stream_base::server, use_tuple);
  if (handshake_error) co_return;
  beast::get_lowest_layer(stream).expires_never();
  co_await serve_stream(std::move(stream), std::move(state));
}

}  // namespace tivak::harness
