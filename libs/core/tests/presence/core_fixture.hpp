#pragma once

// What the tests of the actor's own steps share: clocks the test moves, an actor stepped by
// hand outside any runtime, and a started core on a runtime of its own. Both record the line
// requests the actor writes through the simulated line, which answers each with an empty
// answer unless the test says otherwise.

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "base/json.hpp"
#include "core/core.hpp"
#include "core/tests/test_runtime.hpp"

namespace tivak::core::testing {

class FakeClocks final : public ActorClocks {
 public:
  std::int64_t wall_ms() const override { return wall_; }
  std::int64_t monotonic_ms() const override { return monotonic_; }
  void advance(std::int64_t ms) {
    wall_ += ms;
    monotonic_ += ms;
  }

 private:
  std::atomic<std::int64_t> wall_{1'700'000'000'000};
  std::atomic<std::int64_t> monotonic_{0};
};

struct SentRequest {
  std::string call;
  base::json::Value args;
};

// The simulated line: keeps every request and answers it as told.
class LineRecorder {
 public:
  line::DemoLineAnswer hook() {
    return [this](Actor&, State&, const std::string& call, const base::json::Value& args) {
      std::lock_guard lock(mutex_);
      sent_.push_back({call, args});
      return answer_;
    };
  }
  void answer_with(line::CallOutcome outcome) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(outcome);
  }
  std::vector<SentRequest> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(sent_, {});
  }
  // The calls only, in order, with their arguments as compact JSON.
  std::vector<std::string> take_texts() {
    std::vector<std::string> out;
    for (auto& request : take())
      out.push_back(request.call + " " + request.args.dump());
    return out;
  }

 private:
  std::mutex mutex_;
  std::vector<SentRequest> sent_;
  line::CallOutcome answer_ = line::ServerAnswer{};
};

// An actor that never runs its loop: tests call its steps directly on its state.
struct LoneActor {
  std::shared_ptr<StateCell> cell = std::make_shared<StateCell>();
  std::shared_ptr<FakeClocks> clocks = std::make_shared<FakeClocks>();
  LineRecorder line;
  std::pair<runtime::Sender<ActorRequest>, runtime::Receiver<ActorRequest>> mailbox =
      runtime::make_channel<ActorRequest>();
  Actor actor{{},
              cell,
              std::move(mailbox.second),
              std::make_shared<ChangeSubscribers>(),
              clocks,
              simulated_line(line)};

  static ActorSetup simulated_line(LineRecorder& recorder) {
    ActorSetup setup;
    setup.demo_line = recorder.hook();
    return setup;
  }

  State& state() { return cell->state; }
  std::int64_t now() const { return clocks->wall_ms(); }
  std::vector<Change> changes() { return std::exchange(state().changes, {}); }
};

// A started core whose actor runs on fake clocks and a simulated line.
struct RunningCore {
  // Runs `step` on the actor and waits for it.
  template <class F>
  auto on_actor(F step) {
    Client c = *client;
    return rt.block_on([c, step = std::move(step)]() mutable
                       -> boost::asio::awaitable<std::invoke_result_t<F&, Actor&, State&>> {
      co_return co_await c.request(std::move(step));
    });
  }

  explicit RunningCore(std::shared_ptr<ApiRest> rest = nullptr, State state = State{}) {
    CoreOptions options;
    options.clocks = clocks;
    client.emplace(launch(rt.handle(), std::move(rest), std::move(state), std::nullopt,
                          std::nullopt, options));
    // Queued first, so every later request finds the simulated line in place.
    client->send([this](Actor& actor, State&) { actor.line().demo = line.hook(); });
  }

  // The actor ends on its own once the last client goes; the runtime stops only after that.
  ~RunningCore() {
    std::weak_ptr<StateCell> cell = client->shared()->state;
    client.reset();
    for (int i = 0; i < 400 && !cell.expired(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  RunningCore(const RunningCore&) = delete;
  RunningCore& operator=(const RunningCore&) = delete;

  // Waits, on real time, until `done(state)` holds on the actor; false when it never does.
  template <class Pred>
  bool eventually(Pred done) {
    for (int i = 0; i < 400; ++i) {
      if (on_actor([&done](Actor&, State& state) { return done(state); })) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  std::shared_ptr<FakeClocks> clocks = std::make_shared<FakeClocks>();
  LineRecorder line;
  TestRuntime rt;
  std::optional<Client> client;
};

}  // namespace tivak::core::testing
