#include <fmt/format.h>

#include "apply/apply_fixture.hpp"

namespace tivak::core {
namespace {

using namespace testing;

// A "message" event: `extra` adds keys after the required ones.
std::string message_event(std::string_view channel, std::string_view id, std::string_view author,
                          std::int64_t at, std::string_view extra = "") {
  return fmt::format(
      R"({{"id":"{}","channel":"{}","author":"{}","at":{},"name":"Ada","text":"hi"{}}})", id,
      channel, author, at, extra);
}

TEST(NewMessage, RemovedChannelLeavesEverythingAlone) {
  EventBench bench;
  bench.hold_history(kChannel);
  bench.state().channels.gone_at.insert_or_assign(std::string(kChannel), 1);
  bench.apply("message", message_event(kChannel, uuid(1), kAda, 10));
  EXPECT_TRUE(bench.changes().empty());
  EXPECT_TRUE(bench.state().messages.channel(kChannel)->empty());
  EXPECT_TRUE(bench.state().unread.counts.empty());
}

TEST(NewMessage, ThreadReplyJoinsItsHeldParentOnce) {
  EventBench bench;
  bench.hold_history(kChannel, {message_in(kChannel, uuid(1), std::string(kBob), 5)});
  const MessageList before = *bench.state().messages.channel(kChannel);
  const std::string reply =
      message_event(kChannel, uuid(2), kAda, 10, fmt::format(R"(,"parent":"{}")", uuid(1)));
  for (int round = 0; round < 2; ++round) {
    bench.apply("message", reply);
    EXPECT_EQ(bench.change_names(), std::vector<std::string>{"messages:" + std::string(kChannel)});
    const auto& list = *bench.state().messages.channel(kChannel);
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0]->thread_replies.size(), 1u);
    EXPECT_EQ(list[0]->thread_replies[0].content, "hi");
  }
  EXPECT_TRUE(before[0]->thread_replies.empty()) << "a reader's copy is never changed";
  EXPECT_TRUE(bench.state().unread.counts.empty());

  // A parent that is not loaded takes nothing.
  bench.apply("message", message_event(kChannel, uuid(3), kAda, 11,
                                       fmt::format(R"(,"parent":"{}")", uuid(9))));
  EXPECT_TRUE(bench.changes().empty());
}

TEST(NewMessage, CallRecordIsStoredWithoutUnreadOrToast) {
  EventBench bench;
  bench.hold_history(kChannel);
  bench.state().typing.typers[std::string(kChannel)][std::string(kAda)] = bench.now() + 100;
  bench.apply(
      "message",
      message_event(
          kChannel, uuid(1), kAda, 10,
          fmt::format(R"(,"kind":"call","call":{{"state":"ongoing","caller":"{}"}})", kAda)));
  const auto& list = *bench.state().messages.channel(kChannel);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->type, MessageKind::call);
  ASSERT_TRUE(list[0]->call);
  EXPECT_EQ(list[0]->call->caller_id, kAda);
  EXPECT_TRUE(bench.state().unread.counts.empty());
  EXPECT_TRUE(bench.toasts().empty());
  EXPECT_EQ(bench.state().typing.typers.size(), 1u) << "a call record does not end typing";
}

TEST(NewMessage, SameIdReplacesOnlyTheUsersOwnMessage) {
  EventBench bench;
  auto own = message_in(kChannel, uuid(1), std::string(kMe), 10);
  own.content = "draft";
  bench.hold_history(kChannel, {own, message_in(kChannel, uuid(2), std::string(kAda), 11)});
  bench.apply("message", message_event(kChannel, uuid(1), kMe, 10));
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"messages:" + std::string(kChannel)});
  EXPECT_EQ((*bench.state().messages.channel(kChannel))[0]->content, "hi");

  bench.apply("message", message_event(kChannel, uuid(2), kAda, 11));
  EXPECT_TRUE(bench.changes().empty());
  EXPECT_TRUE(bench.state().unread.counts.empty());
}

TEST(NewMessage, AuthorStopsTyping) {
  EventBench bench;
  auto& typers = bench.state().typing.typers[std::string(kChannel)];
  typers[std::string(kAda)] = bench.now() + 100;
  typers[std::string(kBob)] = bench.now() + 100;
  bench.apply("message", message_event(kChannel, uuid(1), kAda, 10));
  EXPECT_EQ(bench.state().typing.typers.at(std::string(kChannel)).size(), 1u);
  bench.apply("message", message_event(kChannel, uuid(2), kBob, 11));
  EXPECT_FALSE(bench.state().typing.typers.contains(kChannel));
  const auto names = bench.change_names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "typing:" + std::string(kChannel)), 1);
}

TEST(NewMessage, ViewedChannelIsMarkedReadElseCountedAndToasted) {
  EventBench bench;
  bench.hold_history(kChannel);
  bench.look_at(kChannel);
  bench.state().unread.counts[std::string(kChannel)] = 2;
  bench.apply("message", message_event(kChannel, uuid(1), kAda, 10));
  EXPECT_FALSE(bench.state().unread.counts.contains(kChannel));
  EXPECT_EQ(bench.actor.line().read_stamps.at(std::string(kChannel)), bench.now());
  EXPECT_TRUE(bench.toasts().empty());

  // Out of focus the same kind of message counts and toasts (a DM: no server).
  bench.state().app.focused = false;
  bench.apply("message", message_event(kChannel, uuid(2), kAda, 11,
                                       R"(,"avatar":"https://media.example/a.png")"));
  EXPECT_EQ(bench.state().unread.counts.at(std::string(kChannel)), 1u);
  const auto toasts = bench.toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].kind, static_cast<std::uint8_t>(ToastKind::dm));
  EXPECT_EQ(toasts[0].author, "Ada");
  EXPECT_EQ(toasts[0].text, "hi");
  EXPECT_EQ(toasts[0].icon, "https://media.example/a.png");
  EXPECT_FALSE(toasts[0].server);
}

TEST(NewMessage, ReadMarksFromEventsAreSpacedTenSecondsPerChannel) {
  EventBench bench;
  bench.hold_history(kChannel);
  bench.look_at(kChannel);
  const auto first = bench.now();
  const auto timer = TimerKey::about(TimerKey::Kind::read_mark, std::string(kChannel));
  bench.apply("message", message_event(kChannel, uuid(1), kAda, 10));
  EXPECT_FALSE(bench.actor.timers().contains(timer));

  bench.clocks->advance(3000);
  bench.apply("message", message_event(kChannel, uuid(2), kAda, 11));
  EXPECT_EQ(bench.actor.line().pending_read_marks.at(std::string(kChannel)), uuid(2));
  EXPECT_EQ(bench.actor.timers().deadline(timer), first + 10000);

  bench.clocks->advance(3000);
  bench.apply("message", message_event(kChannel, uuid(3), kAda, 12));
  EXPECT_EQ(bench.actor.line().pending_read_marks.at(std::string(kChannel)), uuid(3));
  EXPECT_EQ(bench.actor.timers().deadline(timer), first + 10000);

  // Ten seconds after the last one sent, a mark goes out at once again.
  bench.actor.line().pending_read_marks.clear();
  bench.actor.timers().remove(timer);
  bench.clocks->advance(4000);
  bench.apply("message", message_event(kChannel, uuid(4), kAda, 13));
  EXPECT_EQ(bench.actor.line().read_stamps.at(std::string(kChannel)), first + 10000);
  EXPECT_FALSE(bench.actor.timers().contains(timer));
}

TEST(NewMessage, OwnMessageNeverCountsToastsOrMarksRead) {
  EventBench bench;
  bench.hold_history(kChannel);
  bench.apply("message", message_event(kChannel, uuid(1), kMe, 10));
  bench.look_at(kChannel);
  bench.apply("message", message_event(kChannel, uuid(2), kMe, 11));
  EXPECT_TRUE(bench.state().unread.counts.empty());
  EXPECT_TRUE(bench.toasts().empty());
  EXPECT_TRUE(bench.actor.line().read_stamps.empty());
}

TEST(NewMessage, UnheldChannelCountsWithoutStoring) {
  EventBench bench;
  bench.apply("message", message_event(kChannel, uuid(1), kAda, 10));
  EXPECT_EQ(bench.change_names(),
            (std::vector<std::string>{"profile:" + std::string(kAda), "unread", "toast:1"}));
  EXPECT_FALSE(bench.state().messages.channel(kChannel));
}

TEST(NewMessage, ServerToastsFollowBlocksLevelsAndSuppression) {
  const std::string server_key = fmt::format(R"(,"server":"{}")", kServer);
  struct Case {
    const char* name;
    std::function<void(EventBench&)> setup;
    bool toast;
  };
  const std::vector<Case> cases = {
      {"plain", [](EventBench&) {}, true},
      {"blocked author",
       [](EventBench& b) { b.state().social.blocked_ids.insert(std::string(kAda)); }, false},
      {"mentions only",
       [](EventBench& b) {
         b.state().settings.server_notification_prefs[std::string(kServer)] =
             NotificationLevel::mentions;
       },
       false},
      {"suppressed", [](EventBench& b) { b.view().holding = true; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EventBench bench;
    bench.add_server(kServer, "https://media.example/server.png");
    c.setup(bench);
    bench.apply("message",
                message_event(kChannel, uuid(1), kAda, 10,
                              server_key + R"(,"avatar":"https://media.example/a.png")"));
    EXPECT_EQ(bench.state().unread.counts.at(std::string(kChannel)), 1u);
    const auto toasts = bench.toasts();
    ASSERT_EQ(toasts.size(), c.toast ? 1u : 0u);
    if (!c.toast) continue;
    EXPECT_EQ(toasts[0].kind, static_cast<std::uint8_t>(ToastKind::server_message));
    EXPECT_EQ(toasts[0].server, kServer);
    EXPECT_EQ(toasts[0].icon, "https://media.example/server.png") << "the server's icon wins";
  }

  // Without a server icon the author's avatar stays.
  EventBench bench;
  bench.add_server(kServer);
  bench.apply("message", message_event(kChannel, uuid(1), kAda, 10,
                                       server_key + R"(,"avatar":"https://media.example/a.png")"));
  const auto toasts = bench.toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].icon, "https://media.example/a.png");
}

TEST(NewMessage, ToastSaysWhatATextlessMessageIs) {
  EventBench bench;
  bench.apply("message", fmt::format(R"({{"id":"{}","channel":"{}","author":"{}","at":1,"text":"",
      "files":[{{"id":"{}","url":"https://f.example/1"}},{{"id":"{}","url":"https://f.example/2"}}]}})",
                                     uuid(1), kChannel, kAda, uuid(7), uuid(8)));
  auto toasts = bench.toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_FALSE(toasts[0].text);
  EXPECT_EQ(toasts[0].tag, said_of(ToastSaid::files, 2));

  bench.apply("message", fmt::format(R"({{"id":"{}","channel":"{}","author":"{}","at":2,
      "text":"  https://{}/x.gif "}})",
                                     uuid(2), kChannel, kAda, kGifMediaHost));
  toasts = bench.toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_FALSE(toasts[0].text);
  EXPECT_EQ(toasts[0].tag, said_of(ToastSaid::gif));
}

TEST(NewMessage, TouchesTheConversationOfItsChannel) {
  EventBench bench;
  Conversation older{std::string(testing::kDm), std::nullopt, 5'000'000, DmKind::pair, {}, {}};
  Conversation newer{std::string(kChannel), std::nullopt, 9'000'000, DmKind::pair, {}, {}};
  bench.state().conversations.list = {newer, older};
  bench.apply("message", message_event(testing::kDm, uuid(1), kAda, 20'000'000));
  EXPECT_EQ(bench.state().conversations.list[0].channel_id, testing::kDm);
}

}  // namespace
}  // namespace tivak::core
