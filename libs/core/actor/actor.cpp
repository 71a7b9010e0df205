#include "core/actor/actor.hpp"

#include <algorithm>
#include <mutex>
#include <shared_mutex>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/this_coro.hpp>

#include "base/log/logger.hpp"
#include "core/actor/spawn.hpp"
#include "core/actor/timer_work.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/line/driver/line_driver.hpp"
#include "core/line/driver/sign_out.hpp"

namespace tivak::core {
namespace {

// Each change of the sign-in starts the sign-out check, which signs out when the session
// ended. The next wait is subscribed before the check starts, so no change slips between.
boost::asio::awaitable<void> watch_auth_changes(std::shared_ptr<ApiRest> rest,
                                                std::weak_ptr<ClientShared> client) {
  auto next = rest->wait_auth_change();
  while (true) {
    co_await std::move(next);
    next = rest->wait_auth_change();
    auto shared = client.lock();
    if (!shared) co_return;
    const Client owner(std::move(shared));
    spawn_task(owner, [](Client signed_in) -> boost::asio::awaitable<void> {
      co_await sign_out_refused(std::move(signed_in));
    });
  }
}

}  // namespace

runtime::Receiver<Change> ChangeSubscribers::subscribe() {
  auto [tx, rx] = runtime::make_channel<Change>();
  std::lock_guard lock(mutex);
  senders.push_back(std::move(tx));
  return std::move(rx);
}

void ChangeSubscribers::publish(const std::vector<Change>& changes) {
  if (changes.empty()) return;
  std::lock_guard lock(mutex);
  std::erase_if(senders, [&](const runtime::Sender<Change>& sender) {
    for (const auto& change : changes) {
      if (!sender.send(change)) return true;
    }
    return false;
  });
}

std::int64_t ActorClocks::wall_ms() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t ActorClocks::monotonic_ms() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Actor::Actor(std::weak_ptr<ClientShared> client, std::shared_ptr<StateCell> state,
             runtime::Receiver<ActorRequest> mailbox,
             std::shared_ptr<ChangeSubscribers> subscribers,
             std::shared_ptr<const ActorClocks> clocks, ActorSetup setup)
    : client_(std::move(client)),
      state_(std::move(state)),
      mailbox_(std::move(mailbox)),
      subscribers_(std::move(subscribers)),
      clocks_(std::move(clocks)),
      setup_(std::move(setup)) {
  line_.api_base = setup_.api_base;
  if (auto base = api::parse_base(setup_.api_base)) line_.base = std::move(*base);
  line_.gateway = std::move(setup_.gateway);
  line_.connection = std::move(setup_.line_connection);
  line_.jitter = setup_.line_jitter ? std::move(setup_.line_jitter) : line::random_jitter();
  line_.machine = line::LineMachine(line_.jitter);
  line_.demo = std::move(setup_.demo_line);
  line_.inputs = line::LineInputSender(std::move(setup_.self));
}

std::optional<std::chrono::steady_clock::time_point> Actor::next_wake() const {
  const auto earliest = timers_.earliest();
  if (!earliest) return std::nullopt;
  const std::int64_t wait = std::max<std::int64_t>(0, *earliest - clocks_->wall_ms());
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(wait);
}

void Actor::follow_clock() {
  const auto delta = clock_watch_.check(clocks_->wall_ms(), clocks_->monotonic_ms());
  if (!delta) return;
  base::log::warn("tivak_core::actor", "the clock went back {} s; the timers follow it",
                  -*delta / 1000);
  timers_.shift(*delta);
  if (line_.view.hidden) line_.view.hidden_deadline += *delta;
  for (auto& [channel, stamp] : line_.read_stamps)
    stamp += *delta;
}

void Actor::on_timer(State& state, const TimerKey& key, std::int64_t now_ms) {
  if (key.kind == TimerKey::Kind::line) {
    line::on_line_timer(*this, state, key.line, now_ms);
    return;
  }
  run_timer_work(*this, state, key, now_ms);
}

std::optional<SettingsFile> Actor::settings_snapshot(State& state,
                                                     const std::vector<Change>& taken) const {
  const bool changed = std::any_of(taken.begin(), taken.end(), [](const Change& change) {
    return change.kind() == ChangeKind::settings;
  });
  if (!std::exchange(state.settings_dirty, false) && !changed) return std::nullopt;
  SettingsFile file;
  static_cast<Settings&>(file) = state.settings;
  file.dm_categories = state.dm_categories;
  file.gateway = line_.gateway;
  return file;
}

bool Actor::handle(ActorRequest& item, State& state) {
  if (auto* request = std::get_if<RequestFn>(&item)) {
    (*request)(*this, state);
    *request = nullptr;  // free what it captured while the lock is held
    return true;
  }
  if (auto* input = std::get_if<line::ConnLineInput>(&item)) {
    line::on_line_input(*this, state, std::move(*input));
    return true;
  }
  return false;
}

boost::asio::awaitable<void> Actor::run() {
  clock_watch_.check(clocks_->wall_ms(), clocks_->monotonic_ms());
  // The watch runs beside the loop on the actor's strand and is given up when the loop ends.
  // The signal lives until the watch has ended.
  // (No temporaries beside the co_await: g++ 12 destroys those twice.)
  auto auth_watch_end = std::make_shared<boost::asio::cancellation_signal>();
  const auto executor = co_await boost::asio::this_coro::executor;
  if (auto shared = client_.lock(); shared && shared->rest) {
    auto slot = auth_watch_end->slot();
    auto on_end = [auth_watch_end](std::exception_ptr) {};
    boost::asio::co_spawn(executor, watch_auth_changes(shared->rest, client_),
                          boost::asio::bind_cancellation_slot(slot, std::move(on_end)));
  }
  while (true) {
    std::optional<ActorRequest> item = mailbox_.try_receive();
    if (!item) {
      co_await mailbox_.wait(next_wake());
      item = mailbox_.try_receive();
    }
    follow_clock();

    std::vector<Change> taken;
    std::optional<SettingsFile> settings;
    bool running = true;
    {
      std::unique_lock lock(state_->mutex);
      State& state = state_->state;
      if (item) running = handle(*item, state);
      if (running) {
        for (const auto& key : timers_.take_due(clocks_->wall_ms())) {
          on_timer(state, key, clocks_->wall_ms());
        }
        taken = state.drain_changes();
        settings = settings_snapshot(state, taken);
      }
    }
    item.reset();
    if (!running) {
      auth_watch_end->emit(boost::asio::cancellation_type::terminal);
      break;
    }
    // The file write runs on the actor, outside the lock; a failure is logged by the writer
    // and the next change of settings writes again.
    if (settings && setup_.data_folder) (void)Settings::write_json(*setup_.data_folder, *settings);
    subscribers_->publish(taken);
  }
}

}  // namespace tivak::core
