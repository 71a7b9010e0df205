#pragma once

// The actor: the one task that writes the client state. Each turn takes one item from its
// mailbox (a request closure or the close), fires the timers that are due, takes the pending
// changes out of the state and publishes them to every subscribed front end.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "core/actor/timers.hpp"
#include "core/change.hpp"
#include "core/line/driver/line_context.hpp"
#include "core/line/machine/line_input.hpp"
#include "core/runtime/channel.hpp"
#include "core/settings/settings_file.hpp"
#include "core/state/state.hpp"

namespace tivak::core {

class Actor;
struct ClientShared;

// A client request: run once by the actor against its record and the write-locked state. It
// answers through the reply sender it captured.
using RequestFn = std::move_only_function<void(Actor&, State&)>;

// The last client handle went: the actor ends once what was queued before is done.
struct CloseActor {};

// A request, the close, or what a line connection reported; one FIFO keeps their order.
using ActorRequest = std::variant<RequestFn, CloseActor, line::ConnLineInput>;
using ActorSender = runtime::Sender<ActorRequest>;

// The front ends' change feeds. The mutex is held only to subscribe and to publish.
struct ChangeSubscribers {
  std::mutex mutex;
  std::vector<runtime::Sender<Change>> senders;

  runtime::Receiver<Change> subscribe();
  // Sends each change, in order, to every subscriber; drops subscribers that have gone.
  void publish(const std::vector<Change>& changes);
};

// Wall and monotonic clocks, injectable so tests control time.
class ActorClocks {
 public:
  virtual ~ActorClocks() = default;
  virtual std::int64_t wall_ms() const;
  virtual std::int64_t monotonic_ms() const;
};

// What the start hands the actor besides its channels.
struct ActorSetup {
  std::string first_id;
  std::optional<std::filesystem::path> data_folder;  // where settings.json is saved; none: never
  std::optional<std::string> gateway;                // the checked stored gateway
  std::string api_base;                              // the line's default address comes from it
  line::ConnectionSettings line_connection;
  line::Jitter line_jitter;        // the system's random source when empty
  line::DemoLineAnswer demo_line;  // demo mode: the line is simulated, never connected
  ActorSender self;                // the actor's own mailbox, where connections report
};

class Actor {
 public:
  Actor(std::weak_ptr<ClientShared> client, std::shared_ptr<StateCell> state,
        runtime::Receiver<ActorRequest> mailbox, std::shared_ptr<ChangeSubscribers> subscribers,
        std::shared_ptr<const ActorClocks> clocks, ActorSetup setup = {});

  // The actor's body; returns when the close arrives.
  boost::asio::awaitable<void> run();

  Timers& timers() { return timers_; }
  const ActorClocks& clocks() const { return *clocks_; }
  std::weak_ptr<ClientShared> client() const { return client_; }
  const std::string& first_id() const { return setup_.first_id; }
  const std::optional<std::string>& gateway() const { return line_.gateway; }
  line::LineContext& line() { return line_; }
  const line::LineContext& line() const { return line_; }

  // Run for each due timer: line timers go to the line, the others to their timer work.
  void on_timer(State& state, const TimerKey& key, std::int64_t now_ms);

 private:
  // Handles one item under the write lock; false for the close.
  bool handle(ActorRequest& item, State& state);
  std::optional<std::chrono::steady_clock::time_point> next_wake() const;
  void follow_clock();
  // The stored form of the settings when this turn changed them.
  std::optional<SettingsFile> settings_snapshot(State& state,
                                                const std::vector<Change>& taken) const;

  std::weak_ptr<ClientShared> client_;
  std::shared_ptr<StateCell> state_;
  runtime::Receiver<ActorRequest> mailbox_;
  std::shared_ptr<ChangeSubscribers> subscribers_;
  std::shared_ptr<const ActorClocks> clocks_;
  Timers timers_;
  ClockWatch clock_watch_;
  ActorSetup setup_;
  line::LineContext line_;
};

}  // namespace tivak::core
