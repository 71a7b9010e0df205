#include "core/line/driver/read_view.hpp"

#include "core/actor/actor.hpp"
#include "core/actor/spawn.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/line/driver/line_driver.hpp"
#include "core/line/driver/line_requests.hpp"

namespace tivak::core::line {

void send_read(Actor& actor, State& state, std::string channel, std::optional<std::string> up_to) {
  LineContext& line = actor.line();
  base::json::Value arguments = base::json::Value::object();
  arguments["channel"] = channel;
  if (up_to) arguments["upTo"] = *up_to;
  auto written = line.machine.request_frame("read", std::move(arguments));
  if (!written) {
    start_read_mark_fallback(actor, std::move(channel), std::move(up_to));
    return;
  }
  line.pending.insert_or_assign(
      written->id, PendingCall{PendingCall::ReadMark{std::move(channel), std::move(up_to)}});
  perform(actor, state, std::move(written->send), actor.clocks().wall_ms());
}

void read_after_event(Actor& actor, State& state, std::string channel,
                      std::optional<std::string> up_to, std::int64_t now_ms) {
  LineContext& line = actor.line();
  const auto stamp = line.read_stamps.find(channel);
  if (stamp != line.read_stamps.end() && now_ms - stamp->second < kReadMarkSpacingMs) {
    actor.timers().set(TimerKey::about(TimerKey::Kind::read_mark, channel),
                       stamp->second + kReadMarkSpacingMs);
    line.pending_read_marks.insert_or_assign(std::move(channel), std::move(up_to));
    return;
  }
  line.read_stamps.insert_or_assign(channel, now_ms);
  send_read(actor, state, std::move(channel), std::nullopt);
}

void send_waiting_read_mark(Actor& actor, State& state, const std::string& channel,
                            std::int64_t now_ms) {
  LineContext& line = actor.line();
  const auto waiting = line.pending_read_marks.find(channel);
  if (waiting == line.pending_read_marks.end()) return;
  std::optional<std::string> up_to = std::move(waiting->second);
  line.pending_read_marks.erase(waiting);
  line.read_stamps.insert_or_assign(channel, now_ms);
  send_read(actor, state, channel, std::move(up_to));
}

void start_read_mark_fallback(Actor& actor, std::string channel, std::optional<std::string> up_to) {
  spawn_task(actor,
             [channel = std::move(channel),
              up_to = std::move(up_to)](Client client) mutable -> boost::asio::awaitable<void> {
               co_await read_mark_fallback_task(std::move(client), std::move(channel),
                                                std::move(up_to));
             });
}

boost::asio::awaitable<void> read_mark_fallback_task(Client client, std::string channel,
                                                     std::optional<std::string> up_to) {
  // Best effort: the mark is not tried again.
  (void)co_await client.rest().mark_channel_read(std::move(channel), std::move(up_to));
}

void send_view(Actor& actor, State& state, std::int64_t now_ms) {
  LineContext& line = actor.line();
  ViewTracker& view = line.view;
  if (line.line_up() && !view.in_flight) {
    const auto channel = view.to_tell();
    if (channel != view.told) {
      base::json::Value arguments = base::json::Value::object();
      if (channel) arguments["channel"] = *channel;
      auto written = line.machine.request_frame("view", std::move(arguments));
      if (written) {
        view.in_flight = ViewTracker::InFlight{channel};
        line.pending.insert_or_assign(written->id, PendingCall{PendingCall::View{}});
        perform(actor, state, std::move(written->send), now_ms);
      }
    }
  }
  release_view_waiters(actor);
}

void release_view_waiters(Actor& actor) {
  LineContext& line = actor.line();
  if (!line.view.settled(line.line_up())) return;
  auto waiters = std::move(line.view.waiters);
  line.view.waiters.clear();
  for (auto& waiter : waiters)
    waiter.send(std::monostate{});
}

void set_viewed_channel(Actor& actor, State& state, std::optional<std::string> channel,
                        std::int64_t now_ms) {
  actor.line().view.active = std::move(channel);
  send_view(actor, state, now_ms);
}

void set_window_visible(Actor& actor, State& state, bool visible, std::int64_t now_ms) {
  ViewTracker& view = actor.line().view;
  const TimerKey hidden_timer = TimerKey::of(TimerKey::Kind::view_hidden);
  if (visible) {
    view.hidden = false;
    view.looking = true;
    actor.timers().remove(hidden_timer);
    nudge_line(actor, state);
  } else {
    // The first hide sets the deadline; later reports keep it.
    if (!view.hidden) {
      view.hidden = true;
      view.hidden_deadline = now_ms + kHiddenViewKeptMs;
    }
    actor.timers().set(hidden_timer, view.hidden_deadline);
  }
  send_view(actor, state, now_ms);
}

void on_view_hidden(Actor& actor, State& state, std::int64_t now_ms) {
  ViewTracker& view = actor.line().view;
  if (!view.hidden || now_ms < view.hidden_deadline) return;
  view.hidden = false;
  view.looking = false;
  send_view(actor, state, now_ms);
}

}  // namespace tivak::core::line
