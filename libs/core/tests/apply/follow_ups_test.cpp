// Follow-ups that leave the actor: run on a started core whose line is not up, so read marks
// take the REST road and become visible on a recording REST object.

#include <fmt/format.h>

#include <mutex>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <future>
#include <thread>
#include "apply/apply_fixture.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/apply/channel_moves.hpp"
#include "core/apply/follow_ups.hpp"

#include "core/core.hpp"

namespace tivak::core {
namespace {

using namespace testing;

class RecordingRest final : public ApiRest {
 public:
  Rest<void> mark_channel_read(std::string channel, std::optional<std::string> up_to) override {
    std::lock_guard lock(mutex_);
    calls_.push_back("read " + channel + " " + up_to.value_or("-"));
    co_return RestResult<void>{};
  }
  Rest<void> mark_notifications_read(std::optional<Ids> ids) override {
    std::lock_guard lock(mutex_);
    std::string call = "notifications";
    for (const auto& id : ids.value_or(Ids{}))
      call += " " + id;
    calls_.push_back(std::move(call));
    co_return RestResult<void>{};
  }
  std::vector<std::string> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> calls_;
};

// A core started on a runtime of two threads, its actor on test clocks.
struct StartedCore {
  std::shared_ptr<RecordingRest> rest = std::make_shared<RecordingRest>();
  std::shared_ptr<boost::asio::io_context> context = std::make_shared<boost::asio::io_context>(2);
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{
      context->get_executor()};
  std::vector<std::thread> threads;
  std::optional<Client> client;

  StartedCore() {
    auto runtime =
        std::make_shared<const runtime::Runtime>(runtime::Runtime::Kind::multi_thread, context);
    for (int i = 0; i < 2; ++i)
      threads.emplace_back([this] { context->run(); });
    CoreOptions options;
    options.clocks = std::make_shared<StepClocks>();
    client.emplace(launch(runtime, rest, State{}, std::nullopt, std::nullopt, options));
  }
  ~StartedCore() {
    client.reset();
    work.reset();
    context->stop();
    for (auto& thread : threads)
      thread.join();
  }

  // Runs `step` on the actor and waits for its answer.
  template <class F>
  auto on_actor(F step) {
    using R = std::invoke_result_t<F&, Actor&, State&>;
    std::promise<std::conditional_t<std::is_void_v<R>, int, R>> done;
    Client c = *client;
    boost::asio::co_spawn(
        *context,
        [&, c]() -> boost::asio::awaitable<void> {
          auto request = c.request(std::move(step));
          if constexpr (std::is_void_v<R>) {
            co_await std::move(request);
            done.set_value(0);
          } else {
            auto value = co_await std::move(request);
            done.set_value(std::move(value));
          }
        },
        boost::asio::detached);
    if constexpr (std::is_void_v<R>) {
      done.get_future().get();
    } else {
      return done.get_future().get();
    }
  }

  void apply(std::string name, std::string payload) {
    on_actor([name = std::move(name), payload = std::move(payload)](Actor& actor, State& state) {
      auto event = line::Event::from_text(name, payload);
      ASSERT_TRUE(event.has_value());
      apply_line_event(actor, state, std::move(*event));
    });
  }
  // Waits on real time for the REST object to see `count` calls.
  std::vector<std::string> calls(std::size_t count) {
    for (int i = 0; i < 400 && rest->calls().size() < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return rest->calls();
  }
};

TEST(EventFollowUps, ViewedMessageMarksTheChannelReadOnce) {
  StartedCore started;
  started.on_actor([](Actor& actor, State& state) {
    state.auth.user_id = std::string(kMe);
    state.app.focused = true;
    state.nav.active_channel_id = std::string(kChannel);
    actor.line().view.active = std::string(kChannel);
  });
  const auto message = [](int n) {
    return fmt::format(R"({{"id":"{}","channel":"{}","author":"{}","at":{},"text":"x"}})", uuid(n),
                       kChannel, kAda, n);
  };
  started.apply("message", message(1));
  started.apply("message", message(2));  // within ten seconds: held for the channel's timer
  EXPECT_EQ(started.calls(1), std::vector<std::string>{"read " + std::string(kChannel) + " -"});
  const auto held = started.on_actor([](Actor& actor, State&) {
    return actor.line().pending_read_marks.at(std::string(kChannel));
  });
  EXPECT_EQ(held, uuid(2));
}

TEST(EventFollowUps, LeavingAGoneServerReadsItsChannelUpToTheLastDeliveredMessage) {
  StartedCore started;
  started.on_actor([](Actor& actor, State& state) {
    state.auth.user_id = std::string(kMe);
    state.nav.active_server_id = std::string(kServer);
    state.nav.active_channel_id = std::string(kChannel);
    actor.line().view.active = std::string(kChannel);
    auto pending = message_in(kChannel, uuid(3), std::string(kMe), 30);
    pending.pending = true;
    MessageList list{share(message_in(kChannel, uuid(1), std::string(kAda), 10)),
                     share(message_in(kChannel, uuid(2), std::string(kAda), 20)), share(pending)};
    state.messages.put_channel(std::string(kChannel), std::move(list));
    actor.line().pending_read_marks[std::string(kChannel)] = uuid(1);
  });
  started.apply("server.gone", fmt::format(R"({{"id":"{}","why":"deleted"}})", kServer));
  EXPECT_EQ(started.calls(1),
            std::vector<std::string>{"read " + std::string(kChannel) + " " + uuid(2)});
  const auto after = started.on_actor([](Actor& actor, State& state) {
    return std::make_tuple(actor.line().pending_read_marks.empty(), actor.line().view.active,
                           state.nav.active_channel_id);
  });
  EXPECT_TRUE(std::get<0>(after)) << "the held read is dropped, not sent later";
  EXPECT_FALSE(std::get<1>(after)) << "nothing is shown any more";
  EXPECT_FALSE(std::get<2>(after));
}

TEST(EventFollowUps, LeavingAGoneConversationSendsNoReadForIt) {
  StartedCore started;
  started.on_actor([](Actor& actor, State& state) {
    state.conversations.list = {conversation(kDm)};
    state.nav.active_channel_id = std::string(kDm);
    actor.line().view.active = std::string(kDm);
    state.messages.put_channel(std::string(kDm),
                               {share(message_in(kDm, uuid(1), std::string(kAda), 10))});
  });
  // The conversation is no longer the user's: the place is left, but nothing is marked read.
  started.apply("dm.gone", fmt::format(R"({{"channel":"{}"}})", kDm));
  // Leaving a conversation that is still open does send its read; being the only call to reach
  // the service, it shows that the gone one sent none before it.
  started.on_actor([](Actor& actor, State& state) {
    EXPECT_FALSE(actor.line().view.active) << "nothing is shown any more";
    state.conversations.list = {conversation(kChannel)};
    state.nav.active_channel_id = std::string(kChannel);
    state.nav.active_dm_recipient = std::string(kAda);
    actor.line().view.active = std::string(kChannel);
    state.messages.put_channel(std::string(kChannel),
                               {share(message_in(kChannel, uuid(2), std::string(kAda), 20))});
    run_follow_ups(actor, state, FollowUps{LeavePlace{}}, actor.clocks().wall_ms());
    EXPECT_FALSE(state.nav.active_dm_recipient);
    EXPECT_FALSE(actor.line().view.active);
  });
  EXPECT_EQ(started.calls(1),
            std::vector<std::string>{"read " + std::string(kChannel) + " " + uuid(2)});
}

TEST(EventFollowUps, MentionSeenAtOnceIsReportedRead) {
  StartedCore started;
  started.on_actor([](Actor&, State& state) {
    state.app.focused = true;
    state.nav.active_channel_id = std::string(kChannel);
  });
  started.apply("notification",
                fmt::format(R"({{"id":"{}","type":"mention","at":1,"payload":{{"channelId":"{}",
                    "messageId":"{}"}}}})",
                            uuid(1), kChannel, uuid(9)));
  EXPECT_EQ(started.calls(1), std::vector<std::string>{"notifications " + uuid(1)});
}

TEST(ChannelMoves, LeavePlaceGoesHomeAndRecordsNavOnce) {
  EventBench bench;
  State& state = bench.state();
  state.nav.active_channel_id = std::string(kDm);
  state.nav.active_dm_recipient = std::string(kAda);
  state.nav.server_section = ServerSection::clips;
  state.members.open.push_back(share(MemberRecord{}));
  EXPECT_EQ(leave_place(state, HomeSection::clips), kDm);
  EXPECT_FALSE(state.nav.active_dm_recipient);
  EXPECT_EQ(state.nav.home_section, HomeSection::clips);
  EXPECT_EQ(state.nav.server_section, ServerSection::channels);
  EXPECT_TRUE(state.members.open.empty());
  EXPECT_EQ(leave_place(state, HomeSection::social), std::nullopt);
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"nav"});
}

TEST(ChannelMoves, MovingWithoutALeftChannelOnlyChangesTheView) {
  EventBench bench;
  bench.actor.line().read_stamps[std::string(kChannel)] = 5;
  move_channel(bench.actor, bench.state(), std::nullopt, std::string(kChannel), bench.now());
  EXPECT_EQ(bench.view().active, kChannel);
  EXPECT_EQ(bench.actor.line().read_stamps.at(std::string(kChannel)), 5)
      << "moves leave the follow-ups' read stamps alone";
}

}  // namespace
}  // namespace tivak::core
