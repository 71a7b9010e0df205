#include <fmt/format.h>

#include "apply/apply_fixture.hpp"

namespace tivak::core {
namespace {

using namespace testing;

std::string unread(std::string_view channel, std::uint64_t at, std::string_view last = "") {
  return fmt::format(R"({{"server":"{}","channel":"{}","name":"general","at":{}{}}})", kServer,
                     channel, at, last.empty() ? "" : fmt::format(R"(,"last":{})", last));
}

std::string last_by(std::string_view author) {
  return fmt::format(R"({{"author":"{}","name":"Ada","text":"hey"}})", author);
}

TEST(UnreadEvent, SeenReadOrOwnChangesNothing) {
  EventBench bench;
  bench.look_at(kChannel);
  bench.apply("unread", unread(kChannel, 5));
  bench.state().unread.read_up_to[std::string(kOtherChannel)] = 9;
  bench.apply("unread", unread(kOtherChannel, 9));
  bench.apply("unread", unread(uuid(3), 9, last_by(kMe)));
  EXPECT_TRUE(bench.state().unread.counts.empty());
  EXPECT_TRUE(bench.changes().empty());
}

TEST(UnreadEvent, MarksAtLeastOneAndRemembersTheServer) {
  EventBench bench;
  bench.state().unread.counts[std::string(kChannel)] = 5;
  bench.apply("unread", unread(kChannel, 10));
  bench.apply("unread", unread(kOtherChannel, 10));
  EXPECT_EQ(bench.state().unread.counts.at(std::string(kChannel)), 5u);
  EXPECT_EQ(bench.state().unread.counts.at(std::string(kOtherChannel)), 1u);
  EXPECT_EQ(bench.state().channels.server_map.at(std::string(kOtherChannel)), kServer);
}

TEST(UnreadEvent, ToastEntriesCollectPerServerAndFoldOnce) {
  EventBench bench;
  const auto fold = TimerKey::about(TimerKey::Kind::server_toasts, std::string(kServer));
  const auto first = bench.now();
  bench.apply("unread", unread(kChannel, 10, last_by(kAda)));
  bench.clocks->advance(500);
  bench.apply("unread", unread(kOtherChannel, 10, last_by(kBob)));
  bench.clocks->advance(500);
  bench.apply("unread", unread(kChannel, 11, R"({"name":"Bob","text":"later"})"));
  EXPECT_EQ(bench.actor.timers().deadline(fold), first + 2000);
  const auto& entries = bench.state().session.pending_unread_toasts.at(std::string(kServer));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].channel, kChannel);
  EXPECT_EQ(entries[0].text, "hey") << "a channel's first unread message is the one kept";
  EXPECT_EQ(entries[0].author_id, kAda);
  EXPECT_EQ(entries[0].channel_name, "general");
  EXPECT_EQ(entries[1].channel, kOtherChannel);
}

TEST(UnreadEvent, MarksWithoutEntryWhenBlockedMutedOrSuppressed) {
  const std::vector<std::pair<const char*, std::function<void(EventBench&)>>> cases = {
      {"blocked author",
       [](EventBench& b) { b.state().social.blocked_ids.insert(std::string(kAda)); }},
      {"mentions level",
       [](EventBench& b) {
         b.state().settings.channel_notification_prefs[std::string(kChannel)] =
             NotificationLevel::mentions;
       }},
      {"suppressed", [](EventBench& b) { b.view().holding = true; }},
  };
  for (const auto& [name, setup] : cases) {
    SCOPED_TRACE(name);
    EventBench bench;
    setup(bench);
    bench.apply("unread", unread(kChannel, 10, last_by(kAda)));
    EXPECT_EQ(bench.state().unread.counts.at(std::string(kChannel)), 1u);
    EXPECT_TRUE(bench.state().session.pending_unread_toasts.empty());
    EXPECT_TRUE(bench.actor.timers().empty());
  }
}

std::string digest_entry(std::string_view channel, std::string_view authors,
                         std::string_view extra = "") {
  return fmt::format(R"({{"channel":"{}","authors":{}{}}})", channel, authors, extra);
}

std::string digest(std::string_view entries, std::string_view maps = "") {
  return fmt::format(R"({{"server":"{}","channels":[{}]{}}})", kServer, entries, maps);
}

TEST(DigestEvent, CountsForeignMessagesOfChannelsNotSeen) {
  EventBench bench;
  bench.look_at(kOtherChannel);
  bench.state().unread.read_up_to[uuid(3)] = 20;
  const std::string authors = fmt::format(R"([["{}",2],["{}",3],["{}",4]])", kAda, kBob, kMe);
  bench.apply("digest",
              digest(digest_entry(kChannel, authors) + "," + digest_entry(kOtherChannel, authors) +
                     "," + digest_entry(uuid(3), authors, R"(,"at":20)") + "," +
                     digest_entry(uuid(4), fmt::format(R"([["{}",7]])", kMe))));
  const auto& counts = bench.state().unread.counts;
  EXPECT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts.at(std::string(kChannel)), 5u);
  EXPECT_EQ(bench.state().channels.server_map.at(std::string(kChannel)), kServer);
}

TEST(DigestEvent, ToastPicksTheFirstAuthorWorthHearing) {
  EventBench bench;
  bench.state().social.blocked_ids.insert(std::string(kAda));
  bench.know_person(kBob, "Bob", "https://media.example/bob.png");
  const std::string authors = fmt::format(R"([["{}",2],["{}",3]])", kAda, kBob);
  bench.apply("digest",
              digest(digest_entry(
                  kChannel, authors,
                  R"(,"last":{"name":"Ada","text":"a"},"prev":{"name":"Bob","text":"b"})")));
  auto toasts = bench.toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].kind, static_cast<std::uint8_t>(ToastKind::server_message));
  EXPECT_EQ(toasts[0].author, "Bob");
  EXPECT_EQ(toasts[0].text, "b");
  EXPECT_EQ(toasts[0].count, 3u) << "the blocked author's messages are not counted";
  EXPECT_EQ(toasts[0].icon, "https://media.example/bob.png");
  EXPECT_EQ(bench.state().unread.counts.at(std::string(kChannel)), 5u);

  // Without `prev` nobody is left to quote: the toast only counts.
  bench.apply("digest", digest(digest_entry(kOtherChannel, authors, R"(,"last":{"text":"a"})")));
  toasts = bench.toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].kind, static_cast<std::uint8_t>(ToastKind::new_messages));
  EXPECT_FALSE(toasts[0].author);
  EXPECT_FALSE(toasts[0].icon);
}

TEST(DigestEvent, LevelsBelowAllCountWithoutToast) {
  EventBench bench;
  bench.state().settings.server_notification_prefs[std::string(kServer)] =
      NotificationLevel::mentions;
  bench.apply("digest", digest(digest_entry(kChannel, fmt::format(R"([["{}",1]])", kAda))));
  EXPECT_EQ(bench.state().unread.counts.at(std::string(kChannel)), 1u);
  EXPECT_TRUE(bench.toasts().empty());
}

TEST(DigestEvent, PresenceAndActivityReachOnlyKnownPeople) {
  EventBench bench;
  bench.know_person(kAda, "Ada");
  bench.apply("digest", digest("", fmt::format(R"(,"presence":{{"{}":"away","{}":"online"}},
      "activity":{{"{}":"{{\"kind\":\"words\",\"text\":\"busy\"}}"}})",
                                               kAda, kBob, kAda)));
  const KnownPerson* ada = bench.state().profiles.find(kAda);
  EXPECT_EQ(ada->presence, kPresenceAway);
  ASSERT_TRUE(ada->activity && *ada->activity);
  EXPECT_FALSE(bench.state().profiles.find(kBob));
  EXPECT_EQ(bench.state().profiles.presence_stamps.at(std::string(kAda)), bench.now());
  EXPECT_FALSE(bench.state().profiles.presence_stamps.contains(kBob));
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"presence:" + std::string(kAda)});
}

}  // namespace
}  // namespace tivak::core
