#include "core/line/driver/line_driver.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/log/logger.hpp"
#include "core/actor/actor.hpp"
#include "core/actor/spawn.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/apply/apply_event.hpp"
#include "core/line/connection/line_address.hpp"
#include "core/line/driver/line_hooks.hpp"
#include "core/line/driver/line_requests.hpp"
#include "core/line/driver/read_view.hpp"
#include "core/line/driver/sign_out.hpp"
#include "core/settings/settings_file.hpp"

namespace tivak::core::line {
namespace {

constexpr std::string_view kLog = "tivak_core::actor";

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

void connect(Actor& actor, State& state, std::uint64_t conn) {
  LineContext& line = actor.line();
  if (line.demo) return;  // the demo simulates the line
  std::string address = line_address(line.api_base, line.gateway, state.settings.invisible);
  base::log::debug(kLog, "connecting {}", address);
  auto channel = runtime::make_channel<OutgoingCommand>();
  // Replacing an entry drops the old sender, which ends that connection once it wrote its queue.
  line.conns.insert_or_assign(conn, std::move(channel.first));
  auto shared = actor.client().lock();
  if (!shared) {
    // The client is going away: the connection never opens.
    line.inputs.send(ConnLineInput{conn, LineInput{LineInput::Closed{1006, "the client is gone"}}});
    return;
  }
  start_connection(shared->runtime->executor(), std::move(address), std::move(channel.second),
                   line.inputs, conn, line.connection);
}

void send(LineContext& line, LineAction::Send& step) {
  const auto found = line.conns.find(step.conn);
  if (found == line.conns.end()) return;
  found->second.send(OutgoingCommand{OutgoingCommand::Text{std::move(step.text)}});
}

void close(LineContext& line, std::uint64_t conn, std::uint16_t code) {
  const auto found = line.conns.find(conn);
  if (found == line.conns.end()) return;
  found->second.send(OutgoingCommand{OutgoingCommand::Close{code}});
  line.conns.erase(found);
}

void set_timer(Actor& actor, const LineTimer& timer, std::int64_t deadline) {
  actor.timers().set(TimerKey::for_line(timer), deadline);
  auto& armed = actor.line().armed;
  if (std::find(armed.begin(), armed.end(), timer) == armed.end()) armed.push_back(timer);
}

void cancel_timer(Actor& actor, const LineTimer& timer) {
  actor.timers().remove(TimerKey::for_line(timer));
  std::erase(actor.line().armed, timer);
}

void answer(Actor& actor, State& state, LineAction::Answer& step, std::int64_t now) {
  LineContext& line = actor.line();
  const auto found = line.pending.find(step.id);
  if (found == line.pending.end()) return;  // settled before, or never kept
  PendingCall call = std::move(found->second);
  line.pending.erase(found);
  std::visit(Overloaded{
                 [&](PendingCall::Reply& reply) { reply.reply.send(std::move(step.outcome)); },
                 [&](PendingCall::Continue& next) {
                   if (next.next) next.next(actor, state, std::move(step.outcome));
                 },
                 [&](PendingCall::View&) {
                   std::optional<base::json::Value> value;
                   if (auto* answered = std::get_if<ServerAnswer>(&step.outcome)) {
                     value = answered->value ? std::move(answered->value) : base::json::Value();
                   }
                   line.view.on_answer(value, now);
                   send_view(actor, state, now);
                 },
                 [&](PendingCall::ReadMark& mark) {
                   // A mark lost with the line goes again over REST; the service's word ends it.
                   if (std::holds_alternative<LocalFailure>(step.outcome)) {
                     start_read_mark_fallback(actor, std::move(mark.channel),
                                              std::move(mark.up_to));
                   }
                 },
                 [](PendingCall::Ignore&) {},
             },
             call.kind);
}

void status(Actor& actor, State& state, LineStatus status, std::int64_t) {
  LineContext& line = actor.line();
  auto shared = actor.client().lock();
  if (shared) shared->line_status.set(static_cast<std::uint8_t>(status));
  const std::int64_t wall = actor.clocks().wall_ms();
  switch (status) {
    case LineStatus::off:
      line.down_since.reset();
      break;
    case LineStatus::connecting:
      break;
    case LineStatus::up:
      if (const auto since = std::exchange(line.down_since, std::nullopt)) {
        const std::int64_t outage = std::max<std::int64_t>(0, wall - *since);
        base::log::debug(kLog, "the line was down {} ms", outage);
      }
      break;
    case LineStatus::down:
      if (!line.down_since) line.down_since = wall;
      break;
  }
  if (status != LineStatus::up) line.up_since.reset();
  state.app.reconnecting = status == LineStatus::down;
  state.record(ChangeKind::line);
  if (status != LineStatus::up) release_view_waiters(actor);
}

void release_held(Actor& actor, State& state, std::int64_t now) {
  ViewTracker& view = actor.line().view;
  view.holding = false;
  std::vector<HeldInvitation> held;
  held.reserve(view.held.size());
  for (auto& entry : view.held)
    held.push_back(std::move(entry.second));
  view.held.clear();
  std::stable_sort(held.begin(), held.end(), [](const HeldInvitation& a, const HeldInvitation& b) {
    return a.prompt.channel_id < b.prompt.channel_id;
  });
  for (auto& invitation : held) {
    if (invitation.deadline_ms > now) state.show_call_prompt(std::move(invitation.prompt));
  }
}

void ready(Actor& actor, State& state, LineAction::Ready& step) {
  LineContext& line = actor.line();
  line.view.media = std::move(step.media);
  std::optional<std::string> offered;
  if (step.gateway && line.base) offered = gateway_for_service(step.gateway, *line.base);
  if (offered) {
    if (offered != line.gateway) {
      line.gateway = std::move(offered);
      state.record(ChangeKind::settings);
    }
  } else if (line.gateway) {
    line.gateway.reset();
    state.record(ChangeKind::settings);
  }
}

void down(Actor& actor, State& state, DownReason reason) {
  switch (reason) {
    case DownReason::none:
      return;
    case DownReason::version_refused:
      ++state.app.reloads;
      state.app.stale = false;
      state.record(ChangeKind::app);
      return;
    case DownReason::session_over:
      start_sign_out_session_over(actor, state.app.session_epoch);
      return;
  }
}

}  // namespace

void perform_all(Actor& actor, State& state, LineActions actions, std::int64_t now_ms) {
  for (auto& action : actions)
    perform(actor, state, std::move(action), now_ms);
}

void perform(Actor& actor, State& state, LineAction action, std::int64_t now_ms) {
  LineContext& line = actor.line();
  if (line.observer) line.observer(action);
  std::visit(
      Overloaded{
          [&](LineAction::Connect& step) { connect(actor, state, step.conn); },
          [&](LineAction::Send& step) { send(line, step); },
          [&](LineAction::Close& step) { close(line, step.conn, step.code); },
          [&](LineAction::SetTimer& step) { set_timer(actor, step.timer, step.deadline); },
          [&](LineAction::CancelTimer& step) { cancel_timer(actor, step.timer); },
          [&](LineAction::Deliver& step) { apply_line_event(actor, state, std::move(step.event)); },
          [&](LineAction::Answer& step) { answer(actor, state, step, now_ms); },
          [&](LineAction::Reload&) {
            base::log::warn(kLog, "a group's numbers skipped one; loading what it held");
            if (line.view.in_view) {
              line.view.in_view_since = now_ms;
              line.view.resume.reset();
            }
            start_catch_up(actor);
          },
          [&](LineAction::Status& step) { status(actor, state, step.status, now_ms); },
          [&](LineAction::Hold&) {
            line.view.hold_point(now_ms);
            line.view.holding = true;
          },
          [&](LineAction::Release&) { release_held(actor, state, now_ms); },
          [&](LineAction::Ready& step) { ready(actor, state, step); },
          [&](LineAction::Lost&) {
            state.app.stale = true;
            state.record(ChangeKind::app);
            line.view.in_flight.reset();  // its answer will never come
          },
          [&](LineAction::Reconnected& step) {
            line.up_since = now_ms;
            if (step.moved) {
              base::log::info(kLog, "moved to another gateway");
            } else {
              base::log::info(kLog, "reconnected");
            }
            start_boot_task(actor, line.machine.resume_outcome);
          },
          [&](LineAction::Up&) {
            line.up_since = now_ms;
            if (std::exchange(line.first_connect_due, false)) start_first_connect(actor);
          },
          [&](LineAction::Down& step) { down(actor, state, step.reason); },
          [&](LineAction::RefreshToken&) { start_token_refresh(actor); },
          [&](LineAction::ForgetGateway&) {
            if (line.gateway) {
              line.gateway.reset();
              state.record(ChangeKind::settings);
            }
          },
      },
      action.kind);
}

void on_line_input(Actor& actor, State& state, ConnLineInput input) {
  LineContext& line = actor.line();
  const std::int64_t now = actor.clocks().wall_ms();
  HelloFacts hello;
  if (input.input.get<LineInput::Opened>()) {
    // The hello names the channel in view, and what it named is kept for the boot to adopt.
    line.view.hello_view = line.view.looking ? line.view.active : std::nullopt;
    hello.view = line.view.hello_view;
    if (auto shared = actor.client().lock(); shared && shared->rest) {
      if (auto token = shared->rest->token()) hello.token = std::move(*token);
    }
    if (hello.token.empty() && state.auth.access_token) hello.token = *state.auth.access_token;
  } else if (input.input.get<LineInput::Closed>()) {
    // Dropping the sender ends the connection's queue.
    line.conns.erase(input.conn);
  }
  perform_all(actor, state, line.machine.handle(input.conn, std::move(input.input), now, hello),
              now);
}

void on_line_timer(Actor& actor, State& state, const LineTimer& timer, std::int64_t now_ms) {
  LineContext& line = actor.line();
  std::erase(line.armed, timer);
  LineActions actions;
  line.machine.on_timer(timer, now_ms, actions);
  perform_all(actor, state, std::move(actions), now_ms);
}

}  // namespace tivak::core::line
