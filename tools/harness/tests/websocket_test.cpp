// The service's websocket: greeting, recorded frames, replies, frames and closes on demand.

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "harness/service.hpp"

namespace tivak::harness {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using namespace std::chrono_literals;

TEST(Websocket, GreetsRecordsRepliesAndCloses) {
  auto service = Service::start().value();
  service->ws_greet({R"({"op":"hello"})"});
  service->ws_reply([](std::string_view frame) -> std::vector<std::string> {
    if (frame.find("identify") == std::string_view::npos) return {};
    return {R"({"op":"ready"})"};
  });

  asio::io_context io;
  websocket::stream<asio::ip::tcp::socket> ws(io);
  ws.next_layer().connect({asio::ip::make_address("127.0.0.1"), service->port()});
  ws.handshake("127.0.0.1", "/ws");
  auto read_text = [&] {
    beast::flat_buffer buffer;
    ws.read(buffer);
    return beast::buffers_to_string(buffer.data());
  };
  EXPECT_EQ(read_text(), R"({"op":"hello"})");
  ws.write(asio::buffer(std::string(R"({"op":"identify"})")));
  EXPECT_EQ(read_text(), R"({"op":"ready"})");
  ASSERT_TRUE(service->wait_until([&] { return service->ws_peers() == 1; }, 5s));
  service->ws_send(R"({"op":"event"})");
  EXPECT_EQ(read_text(), R"({"op":"event"})");
  EXPECT_EQ(service->ws_received(), std::vector<std::string>{R"({"op":"identify"})"});

  service->ws_close(4429, "retry=15");
  beast::flat_buffer buffer;
  beast::error_code error;
  ws.read(buffer, error);
  EXPECT_EQ(error, websocket::error::closed);
  EXPECT_EQ(ws.reason().code, 4429);
  EXPECT_EQ(ws.reason().reason, "retry=15");
  EXPECT_TRUE(service->wait_until([&] { return service->ws_peers() == 0; }, 5s));
}

}  // namespace
}  // namespace tivak::harness
