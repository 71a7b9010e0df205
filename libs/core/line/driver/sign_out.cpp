#include "core/line/driver/sign_out.hpp"

#include <utility>

#include "base/log/logger.hpp"
#include "core/actor/actor.hpp"
#include "core/actor/spawn.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/line/driver/line_driver.hpp"

namespace tivak::core {
namespace {

constexpr std::string_view kLog = "tivak_core::boot";

// Awaits `claim_sign_out` and, when it is ours, logs and finishes.
template <class Log>
boost::asio::awaitable<void> claimed_sign_out(const Client& client, std::uint64_t epoch, Log log) {
  // Bound to a local: g++ 12 lays this frame out wrongly for a co_await inside the condition.
  const bool ours = co_await claim_sign_out(client, epoch);
  if (!ours) co_return;
  log();
  co_await finish_sign_out(client);
}

}  // namespace

bool claim_sign_out(State& state, std::uint64_t epoch) {
  const bool current = epoch == state.app.session_epoch && state.auth.signed_in();
  const bool ours = current && !state.app.signing_out;
  state.app.signing_out = state.app.signing_out || current;
  return ours;
}

boost::asio::awaitable<bool> claim_sign_out(const Client& client, std::uint64_t epoch) {
  co_return co_await client.request(
      [epoch](Actor&, State& state) { return claim_sign_out(state, epoch); });
}

boost::asio::awaitable<void> sign_out(const Client& client) {
  spawn_task(client, [](Client owner) -> boost::asio::awaitable<void> {
    (void)co_await owner.rest().logout();  // the service is told; the outcome changes nothing
  });
  std::uint64_t epoch = 0;
  {
    auto state = client.read();
    epoch = state->app.session_epoch;
  }
  const bool ours = co_await claim_sign_out(client, epoch);  // a local, as above
  if (!ours) co_return;
  co_await finish_sign_out(client);
}

boost::asio::awaitable<void> sign_out_session_over(Client client, std::uint64_t epoch) {
  co_await claimed_sign_out(client, epoch,
                            [] { base::log::info(kLog, "the session is over; signing out"); });
}

boost::asio::awaitable<void> sign_out_refused(Client client) {
  std::uint64_t epoch = 0;
  {
    auto state = client.read();
    epoch = state->app.session_epoch;
  }
  co_await claimed_sign_out(
      client, epoch, [] { base::log::warn(kLog, "the API refused the session; signing out"); });
}

boost::asio::awaitable<void> finish_sign_out(const Client& client) {
  // A voice host, once the client holds one, leaves the call first.
  client.rest().sign_out();
  co_await client.request([](Actor& actor, State& state) {
    reset_line(actor, state);
    reset_state_for_sign_out(state);
  });
}

void start_sign_out_session_over(Actor& actor, std::uint64_t epoch) {
  spawn_task(actor, [epoch](Client client) -> boost::asio::awaitable<void> {
    co_await sign_out_session_over(std::move(client), epoch);
  });
}

void reset_line(Actor& actor, State& state) {
  line::LineContext& line = actor.line();
  const std::int64_t now = actor.clocks().wall_ms();
  line::LineActions actions;
  line.machine.shut_down(line::DownReason::none, actions);
  line.machine.fail_pending(line::kStopped, actions);
  line::perform_all(actor, state, std::move(actions), now);

  for (auto& [conn, queue] : line.conns)
    queue.send(line::OutgoingCommand{line::OutgoingCommand::Close{1000}});
  line.conns.clear();  // the last sender of each queue: the connection ends
  for (const auto& timer : line.armed)
    actor.timers().remove(TimerKey::for_line(timer));
  line.armed.clear();

  // Connection numbers go on counting: a connection of the old session may still report.
  const std::uint64_t next_conn = std::max<std::uint64_t>(line.machine.next_conn_id, 1);
  line.machine = line::LineMachine(line.jitter);
  line.machine.next_conn_id = next_conn;
  ++line.refresh_number;

  line.pending.clear();  // a waiting caller sees its reply closed
  auto waiters = std::move(line.view.waiters);
  line.view = line::ViewTracker{};
  for (auto& waiter : waiters)
    waiter.send(std::monostate{});
  line.read_stamps.clear();
  line.pending_read_marks.clear();
  line.down_since.reset();
  line.up_since.reset();
  line.first_connect_due = true;

  if (auto shared = actor.client().lock()) {
    shared->line_status.set(0);
    shared->boot_ready.set(0);
  }
}

void reset_state_for_sign_out(State& state) {
  State fresh;
  fresh.settings = std::move(state.settings);
  fresh.dm_categories = std::move(state.dm_categories);
  fresh.profiles.masked_name = state.profiles.masked_name;
  fresh.clips.staged = std::move(state.clips.staged);
  fresh.clips.dir = std::move(state.clips.dir);
  fresh.clips.games = std::move(state.clips.games);
  fresh.clips.staged_nudge_dismissed_at = state.clips.staged_nudge_dismissed_at;
  fresh.app.focused = state.app.focused;
  fresh.app.shown = state.app.shown;
  fresh.app.nearest_region = std::move(state.app.nearest_region);
  fresh.app.session_epoch = state.app.session_epoch + 1;
  fresh.prompts = std::move(state.prompts);
  state = std::move(fresh);  // the old pending changes go with it
  for (const ChangeKind kind :
       {ChangeKind::auth, ChangeKind::servers, ChangeKind::nav, ChangeKind::unread, ChangeKind::dms,
        ChangeKind::social, ChangeKind::inbox, ChangeKind::voice_roster, ChangeKind::voice,
        ChangeKind::app}) {
    state.record(kind);
  }
}

}  // namespace tivak::core
