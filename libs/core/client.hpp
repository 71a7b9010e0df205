#pragma once

// The front ends' handle to the core: cheap to copy, every operation a request to the actor.
// Front ends read the state under the shared lock and change it only through requests.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <shared_mutex>
#include <type_traits>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "base/fatal.hpp"
#include "core/actor/actor.hpp"
#include "core/runtime/runtime.hpp"
#include "core/runtime/watch.hpp"

namespace tivak::core {

class ApiRest;

// What every Client copy points to. When the last copy goes, the actor is told to close.
struct ClientShared {
  runtime::RuntimeHandle runtime;
  std::string second_id;  // two fresh ids made at start; the actor keeps the first
  std::string first_id;
  std::optional<std::filesystem::path> data_folder;
  std::shared_ptr<StateCell> state;
  ActorSender requests;
  std::shared_ptr<ChangeSubscribers> subscribers;
  std::shared_ptr<ApiRest> rest;
  runtime::WatchCell<std::uint8_t> line_status{0};
  runtime::WatchCell<std::uint8_t> boot_ready{0};

  ~ClientShared() { requests.send(CloseActor{}); }
};

// A read view of the state: holds the shared lock while it lives. Keep it short and never
// across a wait.
class StateReader {
 public:
  explicit StateReader(StateCell& cell) : lock_(cell.mutex), state_(cell.state) {}
  const State& operator*() const { return state_; }
  const State* operator->() const { return &state_; }

 private:
  std::shared_lock<std::shared_mutex> lock_;
  const State& state_;
};

class Client {
 public:
  explicit Client(std::shared_ptr<ClientShared> shared) : shared_(std::move(shared)) {}

  // Runs `fn` on the actor against the write-locked state and returns what it returns.
  template <class F, class R = std::invoke_result_t<F&, Actor&, State&>>
  boost::asio::awaitable<R> request(F fn) const {
    using Reply = std::conditional_t<std::is_void_v<R>, std::monostate, R>;
    auto [tx, rx] = runtime::make_channel<Reply>();
    RequestFn closure = [fn = std::move(fn), tx = std::move(tx)](Actor& actor, State& state) mutable {
      if constexpr (std::is_void_v<R>) {
        fn(actor, state);
        tx.send(std::monostate{});
      } else {
        tx.send(fn(actor, state));
      }
    };
    if (!shared_->requests.send(std::move(closure))) base::fatal("the actor runs while a handle lives");
    auto reply = co_await rx.receive();
    if (!reply) base::fatal("the actor runs while a handle lives");
    if constexpr (!std::is_void_v<R>) co_return std::move(*reply);
  }

  // Sends a request that needs no answer; a gone actor drops it.
  void send(RequestFn fn) const { shared_->requests.send(std::move(fn)); }

  StateReader read() const { return StateReader(*shared_->state); }
  runtime::Receiver<Change> subscribe_changes() const { return shared_->subscribers->subscribe(); }
  const runtime::RuntimeHandle& runtime() const { return shared_->runtime; }
  const std::shared_ptr<ClientShared>& shared() const { return shared_; }
  ApiRest& rest() const { return *shared_->rest; }

 private:
  std::shared_ptr<ClientShared> shared_;
};

}  // namespace tivak::core
