#pragma once

// A started core whose line runs against the loopback service: test clocks that move only
// when told, a REST stand-in that hands out the service's tokens, and a record of every line
// action the driver performs. The line's timers fire when the test moves the clock and pokes
// the actor; waits are bounded and only for real socket I/O.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "core/api_rest/api_rest.hpp"
#include "core/core.hpp"
#include "core/line/driver/line_client.hpp"
#include "core/line/driver/line_context.hpp"
#include "core/tests/test_runtime.hpp"
#include "harness/service.hpp"

namespace tivak::core::testing {

// Wall and monotonic time that move only when the test says so.
class TestClocks final : public ActorClocks {
 public:
  std::int64_t wall_ms() const override { return wall_.load(); }
  std::int64_t monotonic_ms() const override { return monotonic_.load(); }
  void advance(std::int64_t ms) {
    wall_ += ms;
    monotonic_ += ms;
  }

 private:
  std::atomic<std::int64_t> wall_{1'700'000'000'000};
  std::atomic<std::int64_t> monotonic_{5'000'000};
};

// The REST side as the line needs it: the current token, a refresh that the service honours
// or refuses, and the local sign-out.
class LineRest final : public ApiRest {
 public:
  explicit LineRest(harness::Service& service) : service_(service) {
    token_ = service_.issue_token("u1");
  }
  std::optional<std::string> token() const override {
    std::lock_guard lock(mutex_);
    return token_;
  }
  boost::asio::awaitable<RefreshVerdict> refresh_session() override {
    ++refreshes;
    const RefreshVerdict verdict = verdict_on_refresh.load();
    if (verdict == RefreshVerdict::fresh) {
      std::lock_guard lock(mutex_);
      token_ = service_.issue_token("u1");
    }
    co_return verdict;
  }
  void sign_out() override { ++sign_outs; }
  Rest<void> mark_channel_read(std::string channel, std::optional<std::string> up_to) override {
    {
      std::lock_guard lock(mutex_);
      rest_reads.emplace_back(std::move(channel), std::move(up_to));
    }
    co_return RestResult<void>{};
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> reads() const {
    std::lock_guard lock(mutex_);
    return rest_reads;
  }

  std::atomic<int> refreshes{0};
  std::atomic<int> sign_outs{0};
  std::atomic<RefreshVerdict> verdict_on_refresh{RefreshVerdict::fresh};

 private:
  harness::Service& service_;
  mutable std::mutex mutex_;
  std::optional<std::string> token_;
  std::vector<std::pair<std::string, std::optional<std::string>>> rest_reads;
};

// What the driver did, in order, as seen by the observer on the actor.
struct ActionLog {
  mutable std::mutex mutex;
  std::vector<line::LineAction> actions;

  void add(const line::LineAction& action) {
    std::lock_guard lock(mutex);
    actions.push_back(action);
  }
  template <class T>
  std::size_t count() const {
    std::lock_guard lock(mutex);
    std::size_t n = 0;
    for (const auto& action : actions)
      n += action.get<T>() != nullptr;
    return n;
  }
  template <class T>
  std::vector<T> all() const {
    std::lock_guard lock(mutex);
    std::vector<T> found;
    for (const auto& action : actions) {
      if (const auto* step = action.get<T>()) found.push_back(*step);
    }
    return found;
  }
  // The `i` of each delivered test event, in order.
  std::vector<int> delivered() const {
    std::vector<int> numbers;
    for (const auto& deliver : all<line::LineAction::Deliver>()) {
      const auto* other = deliver.event.get<line::Other>();
      if (other) numbers.push_back(other->payload.at("i").get<int>());
    }
    return numbers;
  }
  std::vector<line::LineStatus> statuses() const {
    std::vector<line::LineStatus> found;
    for (const auto& status : all<line::LineAction::Status>())
      found.push_back(status.status);
    return found;
  }
};

struct LineFixtureOptions {
  bool tls = false;
  harness::LineOptions line;
  std::optional<std::string> gateway_path;  // the ready names the service's base with it
  LineFixtureOptions() {
    line.silence_s = 30;
    line.ping_every = std::chrono::milliseconds(0);
  }
};

class LineFixture {
 public:
  explicit LineFixture(LineFixtureOptions options = {});

  // Runs `fn` on the actor and returns what it returns.
  template <class F>
  auto on_actor(F fn) {
    return runtime_.block_on(
        [this, fn = std::move(fn)]() mutable { return client_->request(std::move(fn)); });
  }
  // One actor turn: the timers that are due fire.
  void poke() {
    on_actor([](Actor&, State&) {});
  }
  // Moves the clocks on and lets the actor fire what came due.
  void advance(std::int64_t ms) {
    clocks_->advance(ms);
    poke();
  }
  // Waits (on real time, for socket I/O) until `done` holds; false when it never did.
  bool wait_for(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Starts the line and waits for its first ready.
  void start_up();
  // Moves the clock in steps until `done` holds (back-off waits come due this way).
  bool advance_until(const std::function<bool()>& done, std::int64_t step_ms = 300, int steps = 40);

  void push_events(int from, int to, std::uint64_t group = 1);

  std::unique_ptr<harness::Service> service;
  harness::LineService* line = nullptr;
  std::shared_ptr<LineRest> rest;
  ActionLog log;

  Client& client() { return *client_; }
  TestClocks& clocks() { return *clocks_; }
  TestRuntime& runtime() { return runtime_; }

 private:
  TestRuntime runtime_;
  std::shared_ptr<TestClocks> clocks_ = std::make_shared<TestClocks>();
  std::optional<Client> client_;
};

}  // namespace tivak::core::testing
