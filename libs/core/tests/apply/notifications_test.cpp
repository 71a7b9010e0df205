#include <fmt/format.h>

#include "apply/apply_fixture.hpp"

namespace tivak::core {
namespace {

using namespace testing;

std::string mention(std::string_view id, std::int64_t at, std::string_view channel,
                    std::string_view extra = "", std::string_view server = "") {
  std::string server_key =
      server.empty() ? std::string() : fmt::format(R"(,"server":"{}")", server);
  return fmt::format(R"({{"id":"{}","type":"mention","at":{}{},"payload":{{"channelId":"{}",
      "messageId":"{}","authorNickname":"Ada","preview":"hello"{}}}}})",
                     id, at, server_key, channel, uuid(900), extra);
}

std::vector<std::string> inbox_ids(const State& state) {
  std::vector<std::string> ids;
  for (const auto& n : state.inbox.notifications)
    ids.push_back(n.id);
  return ids;
}

TEST(NotificationEvent, InboxKeepsOneEntryPerIdNewestFirst) {
  EventBench bench;
  bench.apply("notification", mention(uuid(1), 100, kChannel));
  bench.apply("notification", mention(uuid(2), 300, kChannel));
  bench.apply("notification", mention(uuid(1), 200, kChannel));
  EXPECT_EQ(inbox_ids(bench.state()), (std::vector<std::string>{uuid(2), uuid(1)}));
  EXPECT_EQ(bench.state().inbox.notifications[1].created_at, 200);

  bench.changes();
  bench.apply("notification",
              fmt::format(R"({{"id":"{}","type":"party","at":1,"payload":{{"channelId":"{}"}}}})",
                          uuid(3), kChannel));
  EXPECT_EQ(inbox_ids(bench.state()).size(), 2u);
  EXPECT_TRUE(bench.changes().empty());
}

TEST(NotificationEvent, MentionInTheViewedChannelIsReadAtOnce) {
  EventBench bench;
  bench.apply("notification", mention(uuid(1), 100, kChannel));
  bench.apply("notification", mention(uuid(2), 100, kOtherChannel));
  bench.look_at(kChannel);
  bench.changes();
  bench.apply("notification", mention(uuid(3), 200, kChannel));
  const auto& inbox = bench.state().inbox.notifications;
  // Newest first; of two at one time the later arrival comes first.
  ASSERT_EQ(inbox_ids(bench.state()), (std::vector<std::string>{uuid(3), uuid(2), uuid(1)}));
  EXPECT_EQ(inbox[0].read_at, bench.now() * 1000);
  EXPECT_FALSE(inbox[1].read_at) << "another channel's entry stays unread";
  EXPECT_EQ(inbox[2].read_at, bench.now() * 1000);
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"inbox"});
}

TEST(NotificationEvent, MentionToastFollowsTheLevels) {
  struct Case {
    const char* name;
    std::optional<NotificationLevel> level;
    bool with_server;
    std::optional<std::uint8_t> kind;
  };
  const std::vector<Case> cases = {
      {"server, no level", std::nullopt, true, static_cast<std::uint8_t>(ToastKind::mention)},
      {"server, mentions", NotificationLevel::mentions, true,
       static_cast<std::uint8_t>(ToastKind::mention)},
      {"server, muted", NotificationLevel::muted, true, std::nullopt},
      {"conversation ignores levels", NotificationLevel::muted, false,
       static_cast<std::uint8_t>(ToastKind::dm)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EventBench bench;
    if (c.level) bench.state().settings.server_notification_prefs[std::string(kServer)] = *c.level;
    bench.apply("notification", mention(uuid(1), 100, kChannel,
                                        R"(,"authorAvatarUrl":"https://media.example/a.png")",
                                        c.with_server ? kServer : ""));
    const auto toasts = bench.toasts();
    ASSERT_EQ(toasts.size(), c.kind ? 1u : 0u);
    if (!c.kind) continue;
    EXPECT_EQ(toasts[0].kind, *c.kind);
    EXPECT_EQ(toasts[0].author, "Ada");
    EXPECT_EQ(toasts[0].text, "hello");
    EXPECT_EQ(toasts[0].icon, "https://media.example/a.png");
  }
}

TEST(NotificationEvent, MentionPreviewsSayGifsAndFiles) {
  EventBench bench;
  bench.apply("notification",
              fmt::format(R"({{"id":"{}","type":"mention","at":1,"payload":{{"channelId":"{}",
                  "messageId":"{}","preview":"https://{}/a.gif"}}}})",
                          uuid(1), kChannel, uuid(5), kGifMediaHost));
  bench.apply("notification",
              fmt::format(R"({{"id":"{}","type":"mention","at":2,"payload":{{"channelId":"{}",
                  "messageId":"{}","attachments":3}}}})",
                          uuid(2), kChannel, uuid(6)));
  const auto toasts = bench.toasts();
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(toasts[0].tag, said_of(ToastSaid::gif));
  EXPECT_EQ(toasts[1].tag, said_of(ToastSaid::files, 3));
  EXPECT_FALSE(toasts[1].text);
}

TEST(NotificationEvent, RemovedChannelChangesNothing) {
  EventBench bench;
  bench.state().channels.gone_at.insert_or_assign(std::string(kChannel), 1);
  bench.apply("notification", mention(uuid(1), 100, kChannel));
  EXPECT_TRUE(bench.state().inbox.notifications.empty());
  EXPECT_TRUE(bench.changes().empty());
}

TEST(NotificationEvent, ReadAndGoneFollowOtherDevices) {
  EventBench bench;
  bench.apply("notification", mention(uuid(1), 100, kChannel));
  bench.apply("notification", mention(uuid(2), 200, kChannel));
  bench.changes();
  const auto first = bench.now();
  bench.apply("notifications.read", fmt::format(R"({{"ids":["{}","{}"]}})", uuid(1), uuid(7)));
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"inbox"});
  bench.clocks->advance(500);
  bench.apply("notifications.read", fmt::format(R"({{"ids":["{}"]}})", uuid(1)));
  EXPECT_TRUE(bench.changes().empty()) << "an entry read already keeps its first time";
  EXPECT_EQ(bench.state().inbox.notifications[1].read_at, first * 1000);

  bench.apply("notifications.gone", fmt::format(R"({{"ids":["{}"]}})", uuid(8)));
  EXPECT_TRUE(bench.changes().empty());
  bench.apply("notifications.gone", fmt::format(R"({{"ids":["{}"]}})", uuid(2)));
  EXPECT_EQ(inbox_ids(bench.state()), std::vector<std::string>{uuid(1)});
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"inbox"});
}

}  // namespace
}  // namespace tivak::core
