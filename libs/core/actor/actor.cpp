#include "core/actor/actor.hpp"

#include <algorithm>
#include <mutex>
#include <shared_mutex>

#include "base/log/logger.hpp"
#include "core/actor/timer_work.hpp"



namespace tivak::core {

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
      setup_(std::move(setup)) {}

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
}

void Actor::on_timer(State& state, const TimerKey& key, std::int64_t now_ms) {
  if (key.kind == TimerKey::Kind::line) return;  // the line driver takes these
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
  file.gateway = setup_.gateway;
  return file;
}

bool Actor::handle(ActorRequest& item, State& state) {
  if (auto* request = std::get_if<RequestFn>(&item)) {
    (*request)(*this, state);
    *request = nullptr;  // free what it captured while the lock is held
    return true;
  }
  return false;
}

boost::asio::awaitable<void> Actor::run() {
  clock_watch_.check(clocks_->wall_ms(), clocks_->monotonic_ms());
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
    if (!running) break;
    // The file write runs on the actor, outside the lock; a failure is logged by the writer
    // and the next change of settings writes again.
    if (settings && setup_.data_folder) (void)Settings::write_json(*setup_.data_folder, *settings);
    subscribers_->publish(taken);
  }
}

}  // namespace tivak::core
