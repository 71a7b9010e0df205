#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include <future>
#include <thread>
#include "core/api_rest/api_rest.hpp"
#include "core/config_sync/client_config.hpp"
#include "core/config_sync/config_cycle.hpp"
#include "core/runtime/channel.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "core/actor/spawn.hpp"
#include "core/core.hpp"

namespace tivak::core::client_config {
namespace {

using std::chrono::milliseconds;

// A started core on a runtime of two threads of its own; the line is simulated and answers
// every request, so nothing connects.
class RunningCore {
 public:
  RunningCore(std::shared_ptr<ApiRest> rest, State state)
      : context_(std::make_shared<boost::asio::io_context>(2)),
        work_(context_->get_executor()),
        runtime_(std::make_shared<const runtime::Runtime>(runtime::Runtime::Kind::multi_thread,
                                                          context_)) {
    for (int i = 0; i < 2; ++i)
      threads_.emplace_back([this] { context_->run(); });
    CoreOptions options;
    options.demo_line = [](Actor&, State&, const std::string&, const base::json::Value&) {
      return line::CallOutcome(line::ServerAnswer{});
    };
    client.emplace(
        launch(runtime_, std::move(rest), std::move(state), std::nullopt, std::nullopt, options));
  }
  ~RunningCore() {
    client.reset();
    work_.reset();
    context_->stop();
    for (auto& t : threads_)
      t.join();
  }

  // Runs a coroutine on the runtime and waits for it.
  void block_on(std::function<boost::asio::awaitable<void>()> body) {
    std::promise<void> done;
    boost::asio::co_spawn(*context_, std::move(body), [&](std::exception_ptr e) {
      if (e) {
        done.set_exception(e);
      } else {
        done.set_value();
      }
    });
    done.get_future().get();
  }
  // Runs `step` on the actor and waits for its answer.
  bool on_actor(std::function<bool(Actor&, State&)> step) {
    std::optional<bool> answer;
    Client c = *client;
    block_on([&answer, c, step]() -> boost::asio::awaitable<void> {
      auto run = [step](Actor& actor, State& state) { return step(actor, state); };
      answer = co_await c.request(run);
    });
    return *answer;
  }

  std::optional<Client> client;

 private:
  std::shared_ptr<boost::asio::io_context> context_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  runtime::RuntimeHandle runtime_;
  std::vector<std::thread> threads_;
};

// The service's side: what it answers to the fetch and every configuration pushed.
class ConfigService final : public ApiRest {
 public:
  Rest<Json> client_config() override {
    std::lock_guard lock(mutex_);
    ++fetches_;
    co_return fetch_;
  }
  Rest<void> put_client_config(std::string origin, Json config) override {
    std::lock_guard lock(mutex_);
    origins_.push_back(std::move(origin));
    pushes_.push_back(std::move(config));
    if (refuse_pushes_ > 0) {
      --refuse_pushes_;
      co_return std::unexpected(api::ApiError{api::ApiError::Offline{}});
    }
    co_return RestResult<void>{};
  }

  void answer_fetch(RestResult<Json> answer) {
    std::lock_guard lock(mutex_);
    fetch_ = std::move(answer);
  }
  void refuse_pushes(int count) {
    std::lock_guard lock(mutex_);
    refuse_pushes_ = count;
  }
  std::vector<Json> pushes() {
    std::lock_guard lock(mutex_);
    return pushes_;
  }
  std::vector<std::string> origins() {
    std::lock_guard lock(mutex_);
    return origins_;
  }
  int fetches() {
    std::lock_guard lock(mutex_);
    return fetches_;
  }

 private:
  std::mutex mutex_;
  RestResult<Json> fetch_ = Json::object();
  int refuse_pushes_ = 0;
  int fetches_ = 0;
  std::vector<Json> pushes_;
  std::vector<std::string> origins_;
};

// A clock the test moves: every wait parks until the test releases it.
class ManualSleep {
 public:
  Sleep sleep() {
    return [this](milliseconds delay) -> boost::asio::awaitable<void> {
      auto channel = runtime::make_channel<int>();
      {
        std::lock_guard lock(mutex_);
        delays_.push_back(delay);
        waiting_.push_back(std::move(channel.first));
      }
      auto woken = co_await channel.second.receive();
      (void)woken;
    };
  }
  // Wakes every wait parked now; answers how many there were.
  std::size_t release() {
    std::vector<runtime::Sender<int>> woken;
    {
      std::lock_guard lock(mutex_);
      woken.swap(waiting_);
    }
    for (auto& tx : woken)
      tx.send(0);
    return woken.size();
  }
  std::size_t parked() {
    std::lock_guard lock(mutex_);
    return waiting_.size();
  }
  std::vector<milliseconds> delays() {
    std::lock_guard lock(mutex_);
    return delays_;
  }

 private:
  std::mutex mutex_;
  std::vector<runtime::Sender<int>> waiting_;
  std::vector<milliseconds> delays_;
};

Json parse(std::string_view text) {
  auto value = base::json::parse(text);
  EXPECT_TRUE(value) << text;
  return value ? std::move(*value) : Json();
}

State signed_in() {
  State state;
  state.auth.user_id = "me";
  return state;
}

class ConfigCycle : public ::testing::Test {
 protected:
  bool edit(std::function<void(Settings&)> change) {
    const bool synced = core.on_actor(
        [change](Actor& actor, State& state) { return edit_settings(actor, state, change); });
    if (synced) push_soon(*core.client, clock.sleep());
    return synced;
  }
  bool wait_until(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i)
      std::this_thread::sleep_for(milliseconds(5));
    return done();
  }
  bool dirty() {
    return core.on_actor(
        [](Actor&, State& state) { return state.settings.client_config_dirty; });
  }

  std::shared_ptr<ConfigService> service = std::make_shared<ConfigService>();
  ManualSleep clock;
  RunningCore core{service, signed_in()};
};

TEST_F(ConfigCycle, ABurstOfEditsPushesOnceAfterTheLast) {
  EXPECT_TRUE(edit([](Settings& s) { s.server_order = {"a"}; }));
  EXPECT_TRUE(edit([](Settings& s) { s.server_order = {"a", "b"}; }));
  EXPECT_TRUE(edit([](Settings& s) { s.invisible = true; }));
  EXPECT_FALSE(edit([](Settings& s) { s.ui_zoom = 1.5f; }));  // not synced: no push planned
  ASSERT_TRUE(wait_until([&] { return clock.parked() == 3; }));
  EXPECT_TRUE(dirty());
  EXPECT_EQ(clock.release(), 3u);
  ASSERT_TRUE(wait_until([&] { return !dirty(); }));
  ASSERT_EQ(service->pushes().size(), 1u);
  EXPECT_EQ(service->pushes()[0]["serverOrder"], Json::array({"a", "b"}));
  EXPECT_EQ(service->pushes()[0]["invisible"], true);
  EXPECT_EQ(service->origins()[0], core.client->shared()->first_id);
  for (const auto delay : clock.delays())
    EXPECT_EQ(delay, kPushDelay);
}

TEST_F(ConfigCycle, AnUndoneEditStillPushesAndClearsTheMark) {
  edit([](Settings& s) { s.favorite_server_id = "x"; });
  edit([](Settings& s) { s.favorite_server_id.reset(); });
  ASSERT_TRUE(wait_until([&] { return clock.parked() == 2; }));
  clock.release();
  ASSERT_TRUE(wait_until([&] { return !dirty(); }));
  ASSERT_EQ(service->pushes().size(), 1u);
  EXPECT_TRUE(service->pushes()[0]["favoriteServerId"].is_null());
}

TEST_F(ConfigCycle, AFailedPushRetriesEvery15SecondsWhileDirty) {
  service->refuse_pushes(2);
  edit([](Settings& s) { s.do_not_disturb = true; });
  ASSERT_TRUE(wait_until([&] { return clock.parked() == 1; }));
  clock.release();  // the debounce: the push fails, a retry waits
  ASSERT_TRUE(wait_until([&] { return clock.parked() == 1 && service->pushes().size() == 1; }));
  clock.release();  // the first retry fails too
  ASSERT_TRUE(wait_until([&] { return clock.parked() == 1 && service->pushes().size() == 2; }));
  EXPECT_TRUE(dirty());
  clock.release();
  ASSERT_TRUE(wait_until([&] { return !dirty(); }));
  EXPECT_EQ(service->pushes().size(), 3u);
  EXPECT_EQ(clock.delays(), (std::vector<milliseconds>{kPushDelay, kRetryDelay, kRetryDelay}));
}

TEST_F(ConfigCycle, PullAppliesTheServicesCopyThenPushesTheMerge) {
  service->answer_fetch(parse(R"({"serverOrder": ["s9"], "invisible": true})"));
  core.block_on([c = *core.client, s = clock.sleep()]() -> boost::asio::awaitable<void> {
    co_await pull(c, s);
  });
  ASSERT_TRUE(wait_until([&] { return service->pushes().size() == 1; }));
  EXPECT_EQ(service->pushes()[0]["serverOrder"], Json::array({"s9"}));
  EXPECT_EQ(service->pushes()[0]["askCallQuality"], true);  // what the fetch lacked comes from here
  EXPECT_TRUE(clock.delays().empty());  // no wait before the first try or the push
}

TEST_F(ConfigCycle, UnpushedLocalEditsWinOverThePull) {
  core.on_actor([](Actor&, State& state) {
    state.settings.client_config_dirty = true;
    state.settings.server_order = {"local"};
    return true;
  });
  service->answer_fetch(parse(R"({"serverOrder": ["remote"]})"));
  core.block_on([c = *core.client, s = clock.sleep()]() -> boost::asio::awaitable<void> {
    co_await pull(c, s);
  });
  ASSERT_EQ(service->pushes().size(), 1u);
  EXPECT_EQ(service->pushes()[0]["serverOrder"], Json::array({"local"}));
  EXPECT_FALSE(dirty());

  // A fetch answered with null applies nothing and pushes the local configuration.
  service->answer_fetch(Json());
  core.block_on([c = *core.client, s = clock.sleep()]() -> boost::asio::awaitable<void> {
    co_await pull(c, s);
  });
  ASSERT_EQ(service->pushes().size(), 2u);
  EXPECT_EQ(service->pushes()[1]["serverOrder"], Json::array({"local"}));
}

TEST_F(ConfigCycle, AnUnreachableServiceIsTriedThreeTimes) {
  service->answer_fetch(std::unexpected(api::ApiError{api::ApiError::Offline{}}));
  // The pull runs beside the test, which moves the clock for it.
  spawn_task(*core.client, [s = clock.sleep()](Client c) { return pull(std::move(c), s); });
  ASSERT_TRUE(wait_until([&] { return clock.parked() == 1; }));
  clock.release();
  ASSERT_TRUE(wait_until([&] { return clock.parked() == 1 && service->fetches() == 2; }));
  clock.release();
  ASSERT_TRUE(wait_until([&] { return service->fetches() == 3; }));
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(clock.parked(), 0u);
  EXPECT_TRUE(service->pushes().empty());
  EXPECT_EQ(clock.delays(), (std::vector<milliseconds>{milliseconds(5000), milliseconds(15000)}));
}

}  // namespace
}  // namespace tivak::core::client_config
