#pragma once

// A started core for the operation tests: a two-thread runtime, clocks the test sets, a REST
// object that answers what the test scripts (Unsupported otherwise) and logs every call, and
// helpers to run an operation, act on the actor and collect the published changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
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

namespace tivak::core::testing {

class FakeClocks final : public ActorClocks {
 public:
  std::int64_t wall_ms() const override { return now.load(); }
  std::int64_t monotonic_ms() const override { return now.load(); }
  std::atomic<std::int64_t> now{1'700'000'000'000};
};

template <class T>
RestResult<T> unsupported_answer() {
  return std::unexpected(api::ApiError{api::ApiError::Unsupported{}});
}

inline api::ApiError offline() {
  return api::ApiError{api::ApiError::Offline{}};
}
inline api::ApiError status_error(std::uint16_t code, std::string request) {
  return api::ApiError{api::ApiError::Status{code, std::nullopt, std::move(request), std::nullopt}};
}

// Answers the calls the operations make from scripted answers; every call is logged. Read
// marks and notification posts run as tasks of their own, so they are kept apart.
class ScriptedRest final : public ApiRest {
 public:
  std::map<std::string, RestResult<std::vector<ChatMessage>>> messages;    // by channel
  std::map<std::string, RestResult<std::vector<ChannelRecord>>> channels;  // by server
  std::map<std::string, RestResult<LayoutNodes>> layouts;                  // by server
  std::map<std::string, RestResult<std::vector<api::Role>>> roles;         // by server
  std::map<std::string, RestResult<MemberPageRecord>> member_pages;        // by server
  std::map<std::string, RestResult<VoiceParticipants>> rosters;            // by server

  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<std::string> reads() const {
    std::lock_guard lock(mutex_);
    return reads_;
  }
  // The read marks and posts once `n` have come (they run as tasks of their own); gives up
  // after a few seconds.
  std::vector<std::string> reads_when(std::size_t n) const {
    for (int i = 0; i < 500; ++i) {
      if (reads().size() >= n) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return reads();
  }
  std::size_t count(const std::string& call) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
  }

  Rest<std::vector<ChatMessage>> channel_messages(std::string channel, std::optional<std::string>,
                                                  std::optional<std::string>) override {
    co_return answer(messages, "messages " + channel, channel);
  }
  Rest<std::vector<ChannelRecord>> server_channels(std::string server) override {
    co_return answer(channels, "channels " + server, server);
  }
  Rest<LayoutNodes> server_layout(std::string server) override {
    co_return answer(layouts, "layout " + server, server);
  }
  Rest<std::vector<api::Role>> server_roles(std::string server) override {
    co_return answer(roles, "roles " + server, server);
  }
  Rest<MemberPageRecord> member_page(std::string server, std::uint32_t offset) override {
    co_return answer(member_pages, "members " + server + " " + std::to_string(offset), server);
  }
  Rest<VoiceParticipants> voice_participants(std::string server) override {
    co_return answer(rosters, "voice " + server, server);
  }
  Rest<void> mark_notifications_read(std::optional<Ids> ids) override {
    std::string line = "read notifications";
    for (const auto& id : ids.value_or(Ids{}))
      line += " " + id;
    std::lock_guard lock(mutex_);
    reads_.push_back(std::move(line));
    co_return RestResult<void>{};
  }
  Rest<void> mark_channel_read(std::string channel, std::optional<std::string> up_to) override {
    std::lock_guard lock(mutex_);
    reads_.push_back("read " + channel + (up_to ? " " + *up_to : std::string()));
    co_return RestResult<void>{};
  }

 private:
  template <class T>
  RestResult<T> answer(const std::map<std::string, RestResult<T>>& script, const std::string& line,
                       const std::string& key) {
    log(line);
    std::lock_guard lock(mutex_);
    const auto it = script.find(key);
    if (it == script.end()) return unsupported_answer<T>();
    return it->second;
  }
  void log(std::string line) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(line));
  }

  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  std::vector<std::string> reads_;
};

class OpsTest : public ::testing::Test {
 protected:
  OpsTest()
      : context_(std::make_shared<boost::asio::io_context>(2)),
        work_(context_->get_executor()),
        runtime_(std::make_shared<const runtime::Runtime>(runtime::Runtime::Kind::multi_thread,
                                                          context_)) {
    for (int i = 0; i < 2; ++i)
      threads_.emplace_back([this] { context_->run(); });
  }
  ~OpsTest() override {
    client_.reset();
    work_.reset();
    context_->stop();
    for (auto& t : threads_)
      t.join();
  }

  // Starts the core; with `demo_line` every line request is answered by it.
  void start(State state = {}, line::DemoLineAnswer demo_line = {}) {
    CoreOptions options;
    options.clocks = clocks;
    options.demo_line = std::move(demo_line);
    client_.emplace(launch(runtime_, rest, std::move(state), std::nullopt, std::nullopt, options));
    feed_.emplace(client_->subscribe_changes());
  }

  const Client& client() const { return *client_; }

  // Runs the coroutine that `f` returns on the runtime and waits for its result.
  template <class F>
  auto run(F f) {
    using R = typename decltype(f())::value_type;
    std::promise<R> done;
    boost::asio::co_spawn(*context_, std::move(f), [&](std::exception_ptr e, auto... value) {
      if (e) {
        done.set_exception(e);
      } else {
        done.set_value(value...);
      }
    });
    return done.get_future().get();
  }

  // Runs `fn` on the actor against the state and returns what it returns.
  template <class Fn>
  auto on_actor(Fn fn) {
    Client c = *client_;
    return run([c, fn = std::move(fn)]() mutable { return c.request(std::move(fn)); });
  }

  // The changes published since the last call, in order.
  std::vector<Change> changes() {
    on_actor([](Actor&, State&) {});  // the turns before it have published
    std::vector<Change> out;
    while (auto change = feed_->try_receive())
      out.push_back(std::move(*change));
    return out;
  }

  static std::size_t count(const std::vector<Change>& changes, const Change& change) {
    return static_cast<std::size_t>(std::count(changes.begin(), changes.end(), change));
  }

  std::shared_ptr<FakeClocks> clocks = std::make_shared<FakeClocks>();
  std::shared_ptr<ScriptedRest> rest = std::make_shared<ScriptedRest>();

 private:
  std::shared_ptr<boost::asio::io_context> context_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  runtime::RuntimeHandle runtime_;
  std::vector<std::thread> threads_;
  std::optional<Client> client_;
  std::optional<runtime::Receiver<Change>> feed_;
};

}  // namespace tivak::core::testing
