#include "core/line/driver/line_client.hpp"

#include "core/client.hpp"
#include "core/line/driver/line_requests.hpp"
#include "core/line/driver/read_view.hpp"

namespace tivak::core {

boost::asio::awaitable<std::optional<line::CallOutcome>> line_call(const Client& client,
                                                                   std::string call,
                                                                   base::json::Value arguments) {
  auto reply = line::make_command_reply();
  line::CommandReplySender sender = std::move(reply.first);
  line::CommandReplyReceiver receiver = std::move(reply.second);
  // The closure is a local: g++ 12 destroys a temporary beside a co_await twice.
  auto write = [call = std::move(call), arguments = std::move(arguments),
                sender = std::move(sender)](Actor& actor, State& state) mutable {
    line::send_line_request_with_reply(actor, state, std::move(call), std::move(arguments),
                                       std::move(sender));
  };
  co_await client.request(std::move(write));
  co_return co_await receiver.receive();
}

boost::asio::awaitable<void> start_line(const Client& client) {
  co_await client.request([](Actor& actor, State& state) { line::start_line(actor, state); });
}

boost::asio::awaitable<void> network_changed(const Client& client) {
  co_await client.request([](Actor& actor, State& state) { line::nudge_line(actor, state); });
}

boost::asio::awaitable<void> set_online(const Client& client, bool on) {
  co_await client.request([on](Actor& actor, State& state) {
    if (on) line::nudge_line(actor, state);
  });
}

boost::asio::awaitable<void> reconnect_now(const Client& client) {
  co_await client.request([](Actor& actor, State& state) { line::reconnect_now(actor, state); });
}

boost::asio::awaitable<void> close_connections(const Client& client) {
  co_await client.request([](Actor& actor, State&) { line::close_all_connections(actor); });
}

boost::asio::awaitable<void> send_typing(const Client& client, base::json::Value fields) {
  auto send = [fields = std::move(fields)](Actor& actor, State& state) mutable {
    line::send_typing(actor, state, std::move(fields));
  };
  co_await client.request(std::move(send));
}

boost::asio::awaitable<void> set_window_visible(const Client& client, bool visible) {
  co_await client.request([visible](Actor& actor, State& state) {
    line::set_window_visible(actor, state, visible, actor.clocks().wall_ms());
  });
}

}  // namespace tivak::core
