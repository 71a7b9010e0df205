#include "core/line/driver/line_requests.hpp"

#include <optional>

#include "core/actor/actor.hpp"
#include "core/actor/spawn.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/line/driver/line_driver.hpp"

namespace tivak::core::line {
namespace {

// Writes the request and keeps the entry `make_call` gives for its outcome; the outcome at
// once when nothing was written (the demo answers, or the line is not up). The entry goes in
// before the send, so an answer never arrives before it.
template <class MakeCall>
std::optional<CallOutcome> write_request(Actor& actor, State& state, std::string name,
                                         base::json::Value arguments, MakeCall make_call) {
  LineContext& line = actor.line();
  if (line.demo) return line.demo(actor, state, name, arguments);
  auto written = line.machine.request_frame(std::move(name), std::move(arguments));
  if (!written) return CallOutcome{LocalFailure{kNotUp}};
  // An older entry under the same id is dropped.
  line.pending.insert_or_assign(written->id, make_call());
  perform(actor, state, std::move(written->send), actor.clocks().wall_ms());
  return std::nullopt;
}

RefreshOutcome outcome_of(RefreshVerdict verdict) {
  switch (verdict) {
    case RefreshVerdict::fresh:
      return RefreshOutcome::refreshed;
    case RefreshVerdict::unreachable:
      return RefreshOutcome::failed_for_now;
    case RefreshVerdict::refused:
      break;
  }
  return RefreshOutcome::refused;
}

}  // namespace

void send_line_request(Actor& actor, State& state, std::string call, base::json::Value arguments) {
  (void)write_request(actor, state, std::move(call), std::move(arguments),
                      [] { return PendingCall{PendingCall::Ignore{}}; });
}

void send_line_request_with_reply(Actor& actor, State& state, std::string call,
                                  base::json::Value arguments, CommandReplySender reply) {
  auto at_once = write_request(actor, state, std::move(call), std::move(arguments), [&reply] {
    return PendingCall{PendingCall::Reply{std::move(reply)}};
  });
  if (at_once) reply.send(std::move(*at_once));
}

void line_request_then(Actor& actor, State& state, std::string call, base::json::Value arguments,
                       LineContinuation next) {
  auto at_once = write_request(actor, state, std::move(call), std::move(arguments), [&next] {
    return PendingCall{PendingCall::Continue{std::move(next)}};
  });
  if (at_once && next) next(actor, state, std::move(*at_once));
}

void send_typing(Actor& actor, State& state, base::json::Value fields) {
  LineContext& line = actor.line();
  if (line.demo) return;
  if (auto step = line.machine.typing_frame(std::move(fields))) {
    perform(actor, state, std::move(*step), actor.clocks().wall_ms());
  }
}

void start_line(Actor& actor, State& state) {
  const std::int64_t now = actor.clocks().wall_ms();
  perform_all(actor, state, actor.line().machine.start(now), now);
}

void nudge_line(Actor& actor, State& state) {
  const std::int64_t now = actor.clocks().wall_ms();
  LineActions actions;
  actor.line().machine.nudge(now, actions);
  perform_all(actor, state, std::move(actions), now);
}

void close_all_connections(Actor& actor) {
  for (const auto& [conn, queue] : actor.line().conns)
    queue.send(OutgoingCommand{OutgoingCommand::Close{4000}});
}

void reconnect_now(Actor& actor, State& state) {
  close_all_connections(actor);
  nudge_line(actor, state);
}

void start_token_refresh(Actor& actor) {
  const std::uint64_t number = actor.line().refresh_number;
  spawn_task(actor, [number](Client client) -> boost::asio::awaitable<void> {
    co_await token_refresh_task(std::move(client), number);
  });
}

boost::asio::awaitable<void> token_refresh_task(Client client, std::uint64_t refresh_number) {
  const RefreshVerdict verdict = co_await client.rest().refresh_session();
  const RefreshOutcome outcome = outcome_of(verdict);
  co_await client.request([refresh_number, outcome](Actor& actor, State& state) {
    on_token_refreshed(actor, state, refresh_number, outcome);
  });
}

void on_token_refreshed(Actor& actor, State& state, std::uint64_t refresh_number,
                        RefreshOutcome outcome) {
  LineContext& line = actor.line();
  if (refresh_number != line.refresh_number) return;  // for a session that has ended
  const std::int64_t now = actor.clocks().wall_ms();
  LineActions actions;
  line.machine.on_token_refreshed(outcome, now, actions);
  perform_all(actor, state, std::move(actions), now);
}

}  // namespace tivak::core::line
