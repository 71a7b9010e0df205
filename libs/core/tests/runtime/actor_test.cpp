#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "core/core.hpp"
#include "core/tests/test_runtime.hpp"

namespace tivak::core {
namespace {

using testing::TestRuntime;

TEST(Actor, ConcurrentRequestsAllGetTheirReplies) {
  TestRuntime rt;
  Client client = launch(rt.handle(), nullptr, State{}, std::nullopt, std::nullopt, {});
  constexpr int kCallers = 40;
  std::vector<std::future<int>> replies;
  for (int i = 0; i < kCallers; ++i) {
    replies.push_back(std::async(std::launch::async, [&rt, client, i] {
      return rt.block_on([client, i]() -> boost::asio::awaitable<int> {
        int sum = 0;
        for (int k = 0; k < 10; ++k) {
          sum += co_await client.request([i, k](Actor&, State&) { return i * 100 + k; });
        }
        co_return sum;
      });
    }));
  }
  for (int i = 0; i < kCallers; ++i)
    EXPECT_EQ(replies[i].get(), i * 1000 + 45);
}

TEST(Actor, ChangesReachEverySubscriberInOrderOncePerTurn) {
  TestRuntime rt;
  Client client = launch(rt.handle(), nullptr, State{}, std::nullopt, std::nullopt, {});
  auto early = client.subscribe_changes();
  auto second = client.subscribe_changes();
  rt.block_on([client]() -> boost::asio::awaitable<void> {
    co_await client.request([](Actor&, State& state) {
      state.record(ChangeKind::line);
      state.record(Change::about(ChangeKind::channels, "s1"));
      state.record(ChangeKind::line);  // equal to a pending one: dropped
    });
    co_await client.request([](Actor&, State& state) { state.record(ChangeKind::line); });
  });
  auto late = client.subscribe_changes();
  rt.block_on([client]() -> boost::asio::awaitable<void> {
    co_await client.request([](Actor&, State& state) { state.record(ChangeKind::app); });
  });
  for (auto* feed : {&early, &second}) {
    std::vector<std::string> got;
    while (auto change = feed->try_receive())
      got.emplace_back(change_name(change->kind()));
    EXPECT_EQ(got, (std::vector<std::string>{"line", "channels", "line", "app"}));
  }
  ASSERT_TRUE(late.try_receive());
  EXPECT_FALSE(late.try_receive());
  // A subscriber that went away is dropped; the others still get everything.
  second.close();
  rt.block_on([client]() -> boost::asio::awaitable<void> {
    co_await client.request([](Actor&, State& state) { state.record(ChangeKind::nav); });
  });
  EXPECT_EQ(early.try_receive()->kind(), ChangeKind::nav);
}

TEST(Actor, TheLastHandleEndsTheActor) {
  TestRuntime rt;
  std::weak_ptr<StateCell> cell;
  {
    Client client = launch(rt.handle(), nullptr, State{}, std::nullopt, std::nullopt, {});
    cell = client.shared()->state;
    Client copy = client;
    rt.block_on(
        [copy]() -> boost::asio::awaitable<void> { co_await copy.request([](Actor&, State&) {}); });
  }
  for (int i = 0; i < 200 && !cell.expired(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(cell.expired());
}

TEST(Actor, TimersSetInARequestFireOnALaterTurn) {
  TestRuntime rt;
  Client client = launch(rt.handle(), nullptr, State{}, std::nullopt, std::nullopt, {});
  // A timer in the past is due at once; the actor wakes for it without further requests.
  rt.block_on([client]() -> boost::asio::awaitable<void> {
    co_await client.request([](Actor& actor, State&) {
      actor.timers().set(TimerKey::of(TimerKey::Kind::typing_sweep), 0);
      actor.timers().set(TimerKey::of(TimerKey::Kind::invite_sweep), actor.clocks().wall_ms() + 20);
    });
  });
  bool both_gone = false;
  for (int i = 0; i < 200 && !both_gone; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    both_gone = rt.block_on([client]() -> boost::asio::awaitable<bool> {
      co_return co_await client.request(
          [](Actor& actor, State&) { return actor.timers().empty(); });
    });
  }
  EXPECT_TRUE(both_gone);
}

TEST(CoreStart, SettingsLoadFromTheDataFolderAndChangedSettingsAreSaved) {
  char pattern[] = "/tmp/tivak-start-XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(pattern);
  {
    std::ofstream out(dir / "settings.json");
    out << R"({"clipSeconds": 60, "gateway": "https://gw.example.org/ws"})";
  }
  TestRuntime rt;
  runtime::EnterRuntime inside(rt.handle());  // no core thread: the test's runtime serves
  CoreOptions options;
  options.api_base = " https://api.example.org ";
  options.data_folder = dir;
  Client client = start(options, nullptr);
  EXPECT_EQ(client.runtime(), rt.handle());
  {
    auto state = client.read();
    EXPECT_EQ(state->settings.clip_seconds, 60);
    ASSERT_GE(state->dm_categories.categories.size(), 2u);
  }
  EXPECT_EQ(client.shared()->first_id.size(), 36u);
  EXPECT_NE(client.shared()->first_id, client.shared()->second_id);
  const auto gateway =
      rt.block_on([client]() -> boost::asio::awaitable<std::optional<std::string>> {
        co_return co_await client.request([](Actor& actor, State& state) {
          state.settings.clip_seconds = 90;
          state.record(ChangeKind::settings);
          return actor.gateway();
        });
      });
  EXPECT_EQ(gateway, "https://gw.example.org/ws");  // the same site as the API base
  std::string text;
  for (int i = 0; i < 200 && text.find("\"clipSeconds\": 90") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(dir / "settings.json");
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
  }
  EXPECT_NE(text.find("\"clipSeconds\": 90"), std::string::npos) << text;
  EXPECT_NE(text.find("\"gateway\": \"https://gw.example.org/ws\""), std::string::npos) << text;
  std::filesystem::remove_all(dir);
}

TEST(ActorDeathTest, AThrowingRequestLeavesTheCrashFile) {
  char pattern[] = "/tmp/tivak-actor-XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(pattern);
  EXPECT_DEATH(
      {
        TestRuntime rt;
        CoreOptions options;
        options.crash_folder = dir;
        Client client = launch(rt.handle(), nullptr, State{}, std::nullopt, std::nullopt, options);
        client.send([](Actor&, State&) { throw std::runtime_error("a broken request"); });
        std::this_thread::sleep_for(std::chrono::seconds(5));
      },
      "a broken request");
  std::ifstream in(dir / "crash-pending.txt");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "Error: a broken request");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tivak::core
