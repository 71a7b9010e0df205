// One line connection against the loopback service: what it reports and writes.

#include <gtest/gtest.h>

#include <thread>

#include <fmt/format.h>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "core/line/connection/connection_task.hpp"
#include "core/line/connection/line_address.hpp"
#include "core/line/connection/line_tls.hpp"
#include "harness/service.hpp"
#include "harness/throw_away_authority.hpp"

namespace tivak::core::line::testing {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;
using harness::ThrowAwayAuthority;

// One connection task on its own io_context thread; its inputs are polled.
class LiveConnection {
 public:
  explicit LiveConnection(std::string address, ConnectionSettings settings = {})
      : guard_(io_.get_executor()) {
    auto [out_sender, out_receiver] = runtime::make_channel<OutgoingCommand>();
    auto [in_sender, in_receiver] = runtime::make_channel<ConnLineInput>();
    out = std::move(out_sender);
    inputs_ = std::move(in_receiver);
    start_connection(io_.get_executor(), std::move(address), std::move(out_receiver),
                     std::move(in_sender), 7, std::move(settings));
    thread_ = std::thread([this] { io_.run(); });
  }
  ~LiveConnection() {
    out.reset();
    guard_.reset();
    io_.stop();
    thread_.join();
  }

  // The next input, or none within the time.
  std::optional<LineInput> next(std::chrono::milliseconds timeout = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      if (auto input = inputs_.try_receive()) {
        EXPECT_EQ(input->conn, 7u);
        return std::move(input->input);
      }
      std::this_thread::sleep_for(1ms);
    }
    return std::nullopt;
  }
  std::vector<FrameItem> next_frames() {
    auto input = next();
    EXPECT_TRUE(input && input->get<LineInput::Frames>());
    if (!input || !input->get<LineInput::Frames>()) return {};
    return input->get<LineInput::Frames>()->items;
  }
  void send(std::string text) { out.send(OutgoingCommand{OutgoingCommand::Text{std::move(text)}}); }

  OutgoingSender out;

 private:
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> guard_;
  std::thread thread_;
  runtime::Receiver<ConnLineInput> inputs_;
};

std::string hello(std::string_view token) {
  return fmt::format(R"({{"t":"hello","v":2,"a":"{}","f":1}})", token);
}

harness::LineOptions quiet_line() {
  harness::LineOptions options;
  options.ping_every = 0ms;
  return options;
}

TEST(LineConnection, OpensWritesAndReadsFramesInOrder) {
  auto service = harness::Service::start().value();
  auto& line = service->serve_line(quiet_line());
  const auto token = service->issue_token("u1");
  const auto address = line_address(service->base() + "//", std::nullopt, false);
  EXPECT_EQ(address, fmt::format("ws://127.0.0.1:{}/ws?delivery=seen", service->port()));

  LiveConnection connection(address);
  ASSERT_EQ(connection.next(), (LineInput{LineInput::Opened{}}));
  connection.send(hello(token));
  auto items = connection.next_frames();
  ASSERT_EQ(items.size(), 1u);
  const Ready* ready = std::get<Frame>(items[0]).get<Ready>();
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->silence, 1u);
  EXPECT_EQ(ready->retry, (Retry{1, 2, 10}));
  EXPECT_EQ(line.hellos(), std::vector<std::string>{hello(token)});

  for (int i = 0; i < 3; ++i)
    line.event(5, "message.test", R"({"i":1})");
  for (std::uint64_t n = 1; n <= 3; ++n) {
    items = connection.next_frames();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(std::get<Frame>(items[0]).get<EventFrame>()->n, n);
  }
  // One message, several lines: one batch.
  line.send_ready_peers("{\"t\":\"ping\"}\n\n{\"t\":\"ping\"}");
  EXPECT_EQ(connection.next_frames().size(), 2u);

  line.answer("view", R"({"ok":1})");
  connection.send(R"({"i":4,"t":"view","d":{}})");
  items = connection.next_frames();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(std::get<Frame>(items[0]).get<AnswerFrame>()->r, 4u);

  // A close the driver asks for: the service answers it and the task reports the end.
  connection.out.send(OutgoingCommand{OutgoingCommand::Close{4000}});
  const auto closed = connection.next();
  ASSERT_TRUE(closed && closed->get<LineInput::Closed>());
  EXPECT_EQ(closed->get<LineInput::Closed>()->code, 4000);
  EXPECT_TRUE(service->wait_until([&] { return service->ws_peers() == 0; }, 5s));
  EXPECT_FALSE(connection.next(100ms));  // exactly one Closed
}

TEST(LineConnection, ReportsEachWayTheServiceEndsIt) {
  struct Case {
    const char* name;
    std::optional<harness::HelloOutcome> outcome;
    bool good_token;
    LineInput::Closed expected;
  };
  using Kind = harness::HelloOutcome::Kind;
  const std::vector<Case> cases = {
      {"token refused", std::nullopt, false, {4401, "token"}},
      {"session over", harness::HelloOutcome{Kind::close, 4403, ""}, true, {4403, ""}},
      {"version refused", harness::HelloOutcome{Kind::close, 4426, "v"}, true, {4426, "v"}},
      {"too many", harness::HelloOutcome{Kind::close, 4429, "retry=15"}, true, {4429, "retry=15"}},
      {"try again", harness::HelloOutcome{Kind::close, 1013, "retry=2"}, true, {1013, "retry=2"}},
      {"normal", harness::HelloOutcome{Kind::close, 1000, "bye"}, true, {1000, "bye"}},
      {"no code", harness::HelloOutcome{Kind::close_without_code, 0, ""}, true, {1005, ""}},
      {"dropped", harness::HelloOutcome{Kind::drop, 0, ""}, true, {1006, ""}},
  };
  auto service = harness::Service::start().value();
  auto& line = service->serve_line(quiet_line());
  const auto token = service->issue_token("u1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.outcome) line.on_next_hello(*c.outcome);
    LiveConnection connection(line_address(service->base(), std::nullopt, false));
    ASSERT_EQ(connection.next(), (LineInput{LineInput::Opened{}}));
    connection.send(hello(c.good_token ? token : "stale"));
    EXPECT_EQ(connection.next(), (LineInput{c.expected}));
  }
}

TEST(LineConnection, LettingGoOfTheQueueClosesNormally) {
  auto service = harness::Service::start().value();
  service->serve_line(quiet_line());
  LiveConnection connection(line_address(service->base(), std::nullopt, false));
  ASSERT_EQ(connection.next(), (LineInput{LineInput::Opened{}}));
  connection.out.reset();
  const auto closed = connection.next();
  ASSERT_TRUE(closed && closed->get<LineInput::Closed>());
  EXPECT_EQ(closed->get<LineInput::Closed>()->code, 1000)
      << closed->get<LineInput::Closed>()->reason;
}

TEST(LineConnection, NoServiceIsADroppedConnection) {
  std::uint16_t port = 0;
  {
    auto service = harness::Service::start().value();
    port = service->port();
  }
  LiveConnection connection(fmt::format("ws://127.0.0.1:{}/ws", port));
  const auto closed = connection.next();
  ASSERT_TRUE(closed && closed->get<LineInput::Closed>());
  EXPECT_EQ(closed->get<LineInput::Closed>()->code, 1006);
  EXPECT_FALSE(closed->get<LineInput::Closed>()->reason.empty());

  LiveConnection unusable("http://127.0.0.1:1/ws");
  EXPECT_EQ(unusable.next(), (LineInput{LineInput::Closed{1006, "not a websocket address: http"}}));
}

TEST(LineConnection, SecureLineTrustsOnlyItsAuthorityForItsName) {
  ThrowAwayAuthority authority;
  ASSERT_TRUE(authority.ready()) << "the openssl command could not make the test certificates";
  harness::ServiceOptions options;
  options.tls = harness::TlsFiles{authority.file("server.pem"), authority.file("server.key")};
  auto service = harness::Service::start(options).value();
  service->serve_line(quiet_line());
  const auto token = service->issue_token("u1");
  const auto address = line_address(service->base(), std::nullopt, true);
  EXPECT_EQ(address,
            fmt::format("wss://127.0.0.1:{}/ws?delivery=seen&presence=invisible", service->port()));

  ConnectionSettings trusting;
  trusting.tls = make_line_tls(authority.file("ca.pem")).value();
  {
    LiveConnection connection(address, trusting);
    ASSERT_EQ(connection.next(), (LineInput{LineInput::Opened{}}));
    connection.send(hello(token));
    const auto items = connection.next_frames();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(std::get<Frame>(items[0]).get<Ready>());
  }
  {
    // The system's authorities do not know this one.
    LiveConnection connection(address);
    const auto closed = connection.next();
    ASSERT_TRUE(closed && closed->get<LineInput::Closed>());
    EXPECT_EQ(closed->get<LineInput::Closed>()->code, 1006);
    EXPECT_NE(closed->get<LineInput::Closed>()->reason.find("certificate verify failed"),
              std::string::npos)
        << closed->get<LineInput::Closed>()->reason;
  }
  {
    // The certificate names 127.0.0.1, not localhost.
    LiveConnection connection(fmt::format("wss://localhost:{}/ws", service->port()), trusting);
    const auto closed = connection.next();
    ASSERT_TRUE(closed && closed->get<LineInput::Closed>());
    EXPECT_EQ(closed->get<LineInput::Closed>()->code, 1006);
  }
}

TEST(LineAddress, BaseOrGatewayWithTheLinesQueryAndScheme) {
  EXPECT_EQ(line_address("https://api.example.com///", std::nullopt, false),
            "wss://api.example.com/ws?delivery=seen");
  EXPECT_EQ(line_address("http://h:8080/base", std::nullopt, false),
            "ws://h:8080/base/ws?delivery=seen");
  EXPECT_EQ(line_address("https://api.example.com", "https://gw.example.com/a/b?x=1&y", false),
            "wss://gw.example.com/a/b?delivery=seen");
  EXPECT_EQ(line_address("https://api.example.com", "wss://gw.example.com/ws", true),
            "wss://gw.example.com/ws?delivery=seen&presence=invisible");
  EXPECT_EQ(line_address("https://api.example.com", "ftp://gw.example.com/ws", false),
            "ws://gw.example.com/ws?delivery=seen");
  // A gateway that does not parse: the API base itself.
  EXPECT_EQ(line_address("https://api.example.com/v1", "not a url", false),
            "wss://api.example.com/v1?delivery=seen");
}

}  // namespace
}  // namespace tivak::core::line::testing
