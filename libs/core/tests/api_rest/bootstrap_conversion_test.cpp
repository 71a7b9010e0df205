#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bootstrap_answer.hpp"
#include "core/api_rest/bootstrap.hpp"
#include "rest_reading.hpp"

namespace tivak::core {
namespace {

using testing::shape_outcome;

api::BootstrapData read_answer(std::string_view text) {
  auto answer = base::json::from_text<api::BootstrapData>(text);
  EXPECT_TRUE(answer) << answer.error().text();
  return answer.value_or(api::BootstrapData{});
}

TEST(BootstrapConversion, FullAnswerCarriesOverIntoTheCoreRecord) {
  const auto answer = read_answer(testing::kBootstrapAnswer);
  const auto core = to_core(answer);
  ASSERT_TRUE(core) << core.error().text();

  ASSERT_EQ(core->servers.size(), 2u);
  EXPECT_EQ(core->servers[0], (ServerRecord{"s1", "Owls", std::nullopt, "u1", "hoot",
                                            "2024-01-02T03:04:05Z", true, "v1"}));
  EXPECT_FALSE(core->servers[1].unread);
  EXPECT_EQ(core->unread_counts, (api::UnreadCounts{{"c1", 3}, {"c2", 0}}));
  EXPECT_EQ(*core->channel_server_map.find_value("v1"), "s1");

  ASSERT_EQ(core->voice_participants.size(), 1u);
  EXPECT_EQ(core->voice_participants[0].second,
            (std::vector<VoicePeerRow>{{"u2", "Bo", true, true, std::nullopt},
                                       {"u3", std::nullopt, false, false, std::nullopt}}));
  EXPECT_EQ(core->voice_invitations[0].second.front().invitee_id, "u4");
  EXPECT_EQ(*core->voice_channel_active_since.find_value("v1"), 1714557000000);

  ASSERT_EQ(core->dm_conversations.size(), 2u);
  const auto& pair = core->dm_conversations[0];
  EXPECT_EQ(pair.kind, DmKind::pair);
  EXPECT_EQ(pair.other_presence, kPresenceDnd);
  EXPECT_EQ(pair.other_flags, 4u);
  EXPECT_EQ(pair.last_message_at, std::int64_t{1714557600} * 1000000);
  EXPECT_EQ(pair.other_activity, R"({"kind":"words","text":"busy"})");
  EXPECT_FALSE(pair.members);
  const auto& group = core->dm_conversations[1];
  EXPECT_EQ(group.kind, DmKind::group);
  EXPECT_EQ(group.last_message_at, 0);
  ASSERT_TRUE(group.members);
  EXPECT_EQ(group.members->at(0).presence, kPresenceAway);
  EXPECT_EQ(group.members->at(1).flags, 0u);
  EXPECT_EQ(*core->dm_unread.find_value("d1"), 2u);

  ASSERT_EQ(core->friends.size(), 2u);
  EXPECT_EQ(core->friends[0].presence, kPresenceOnline);
  EXPECT_EQ(core->friends[1].presence, kPresenceOffline);
  EXPECT_FALSE(core->pending_requests.front().requester_nickname);
  EXPECT_EQ(core->sent_requests.front().addressee_id, "u6");
  EXPECT_EQ(core->available_emojis.front().server_name, "Owls");

  ASSERT_EQ(core->server_layouts.size(), 2u);
  const auto& owls = *core->server_layouts.find_value("s1");
  ASSERT_EQ(owls.size(), 2u);
  EXPECT_EQ(
      owls,
      (LayoutNodes{{LayoutNode::Channel{"c1"}},
                   {LayoutNode::Section{"sec1", "Voice", {{"channel", "v1"}, {"stage", "v2"}}}}}));
  EXPECT_TRUE(core->server_layouts.find_value("s2")->empty());

  ASSERT_EQ(core->notifications.size(), 2u);
  EXPECT_EQ(base::json::dump(core->notifications[0].payload),
            R"({"channelId":"c1","list":[1,2.5,"x"]})");
  EXPECT_TRUE(core->notifications[1].payload.is_null());
  EXPECT_FALSE(core->notifications[0].read_at);
  EXPECT_EQ(core->blocked_users.front().nickname, "Spam");

  // A null status becomes present and empty.
  ASSERT_TRUE(core->self_status);
  EXPECT_FALSE(*core->self_status);

  ASSERT_TRUE(core->account);
  EXPECT_EQ(core->account->level.text(), "premium");
  EXPECT_EQ(core->account->email, "ann@example.org");
  EXPECT_TRUE(core->account->limits.avatar_upload);
  EXPECT_EQ(core->account->limits.own_servers, 10u);
  EXPECT_FALSE(core->account->unlocks);
}

TEST(BootstrapConversion, StatusAndAccountEdges) {
  struct Row {
    const char* name;
    std::string answer;
    std::optional<std::optional<std::string>> status;
    bool account;
  };
  const std::string limits = R"({"fileBytes":1,"dayBytes":2,"newContacts":3,"ownServers":4})";
  const std::vector<Row> rows = {
      {"no status", "{}", std::optional<std::string>{}, false},
      {"null status", R"({"selfStatus":null})", std::optional<std::string>{}, false},
      {"a status", R"({"selfStatus":"brb"})", std::optional<std::string>{"brb"}, false},
      {"null account", R"({"account":null})", std::optional<std::string>{}, false},
      {"an account", R"({"account":{"level":"guest","limits":)" + limits + "}}",
       std::optional<std::string>{}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto core = to_core(read_answer(row.answer));
    ASSERT_TRUE(core) << core.error().text();
    EXPECT_EQ(core->self_status, row.status);
    EXPECT_EQ(core->account.has_value(), row.account);
  }
}

TEST(BootstrapConversion, WrittenAnswerHasAllKeysInOrder) {
  const auto value = base::json::to_value(api::BootstrapData{});
  EXPECT_EQ(base::json::dump(value),
            R"({"servers":[],"unreadCounts":{},"channelServerMap":{},"voiceParticipants":{},)"
            R"("voiceInvitations":{},"voiceChannelActiveSince":{},"dmConversations":[],)"
            R"("dmUnread":{},"friends":[],"pendingRequests":[],"sentRequests":[],)"
            R"("availableEmojis":[],"serverLayouts":{},"notifications":[],"blockedUsers":[],)"
            R"("selfStatus":null,"account":null})");
  api::BootstrapData with_account;
  with_account.account =
      api::Account{base::json::Open<api::AccountLevel>::from_text("gold"), std::nullopt,
                   api::LevelLimits{1, 2, 3, 4, std::nullopt, false, false, false}, std::nullopt};
  EXPECT_EQ(
      base::json::dump(base::json::to_value(with_account)["account"]),
      R"({"level":"gold","limits":{"fileBytes":1,"dayBytes":2,"newContacts":3,"ownServers":4}})");
}

TEST(BootstrapConversion, DefaultsAndEmptyCollections) {
  const BootstrapData fresh;
  EXPECT_TRUE(fresh.servers.empty() && fresh.server_layouts.empty() && fresh.notifications.empty());
  EXPECT_FALSE(fresh.self_status);
  EXPECT_FALSE(fresh.account);
  const auto empty = to_core(api::BootstrapData{});
  ASSERT_TRUE(empty);
  BootstrapData expected;
  expected.self_status.emplace();
  EXPECT_EQ(*empty, expected);
}

TEST(BootstrapConversion, UnknownLayoutKindFailsAsAnAnswersShape) {
  const auto answer = read_answer(R"({"serverLayouts":{"s1":[{"type":"folder","id":"x"}]}})");
  const auto core = to_core(answer);
  EXPECT_EQ(
      shape_outcome(core),
      "decode: an answer's shape: unknown variant `unknown`, expected `channel` or `section`");
}

TEST(BootstrapServersConversion, ServerPartCarriesOver) {
  const auto answer = base::json::from_text<api::BootstrapServersData>(
      R"({"servers":[{"id":"s","unread":"mark"}],"unreadCounts":{"c":1},"friends":null})");
  ASSERT_TRUE(answer);
  const auto core = to_core(*answer);
  ASSERT_TRUE(core) << core.error().text();
  EXPECT_TRUE(core->servers.front().unread);
  EXPECT_EQ(*core->unread_counts.find_value("c"), 1u);
  EXPECT_EQ(shape_outcome(base::json::from_value<BootstrapServers>(base::json::Value("x"))),
            "invalid type: string \"x\", expected struct BootstrapServers");
}

}  // namespace
}  // namespace tivak::core
