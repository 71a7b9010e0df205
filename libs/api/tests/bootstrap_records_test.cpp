#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/api/account/bootstrap.hpp"
#include "record_reading.hpp"

namespace tivak::api {
namespace {

using testing::by_text;
using testing::by_value;
using testing::outcome;

struct Case {
  const char* name;
  std::string text;
  std::string expect;
};

const std::string kLimits = R"({"fileBytes":1,"dayBytes":2,"newContacts":3,"ownServers":4})";

TEST(BootstrapAnswerReading, Table) {
  const std::vector<Case> cases = {
      {"empty object", "{}", "ok"},
      {"servers null", R"({"servers":null})", "invalid type: null, expected a sequence"},
      {"servers left out", R"({"unreadCounts":{}})", "ok"},
      {"account null", R"({"account":null})", "ok"},
      {"account a string", R"({"account":"x"})", "ok"},
      {"account without level", R"({"account":{"limits":)" + kLimits + "}}", "ok"},
      {"account without limits", R"({"account":{"level":"new"}})", "ok"},
      {"status null", R"({"selfStatus":null})", "ok"},
      {"status 5", R"({"selfStatus":5})", "invalid type: integer `5`, expected a string"},
      {"count -1", R"({"unreadCounts":{"c":-1}})", "invalid value: integer `-1`, expected u32"},
      {"count beyond u32", R"({"unreadCounts":{"c":4294967296}})",
       "invalid value: integer `4294967296`, expected u32"},
      {"count 1.5", R"({"dmUnread":{"c":1.5}})",
       "invalid type: floating point `1.5`, expected u32"},
      {"largest count", R"({"unreadCounts":{"c":4294967295}})", "ok"},
      {"active since beyond i64", R"({"voiceChannelActiveSince":{"c":9223372036854775808}})",
       "invalid value: integer `9223372036854775808`, expected i64"},
      {"active since -1", R"({"voiceChannelActiveSince":{"c":-1}})", "ok"},
      {"capital key skipped", R"({"Servers":[{"id":"s"}]})", "ok"},
      {"top key twice", R"({"dmUnread":{},"dmUnread":{}})", "duplicate field `dmUnread`"},
      {"layouts an array", R"({"serverLayouts":[]})", "invalid type: sequence, expected a map"},
      {"layouts empty", R"({"serverLayouts":{}})", "ok"},
      {"map null", R"({"channelServerMap":null})", "invalid type: null, expected a map"},
      {"nested failure fails all", R"({"friends":[{"userId":null}]})",
       "invalid type: null, expected a string"},
      {"notification id twice", R"({"notifications":[{"id":"a","id":"b"}]})",
       "duplicate field `id`"},
      {"array of two", R"([[{"id":"s"}],{"c":3}])", "ok"},
      {"array of eighteen", R"([[],{},{},{},{},{},[],{},[],[],[],[],{},[],[],null,null,1])",
       "trailing characters"},
      {"a number", "5", "invalid type: integer `5`, expected struct BootstrapData"},
      {"null", "null", "invalid type: null, expected struct BootstrapData"},
      {"text after", "{} {}", "trailing characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<BootstrapData>(c.text)), c.expect);
  }

  EXPECT_EQ(*by_text<BootstrapData>("{}"), BootstrapData{});
  EXPECT_TRUE(by_text<BootstrapData>(R"({"Servers":[{"id":"s"}]})")->servers.empty());

  const auto kept = by_text<BootstrapData>(
      R"({"selfStatus":"away","account":{"level":"new"},"channelServerMap":{"c":"s1","c":"s2"}})");
  EXPECT_FALSE(kept->account);
  EXPECT_EQ(kept->self_status, "away");
  EXPECT_EQ(kept->channel_server_map, (ChannelServerMap{{"c", "s2"}}));

  const auto pair = by_text<BootstrapData>(R"([[{"id":"s"}],{"c":3}])");
  EXPECT_EQ(pair->servers.front().id, "s");
  EXPECT_EQ(*pair->unread_counts.find_value("c"), 3u);
  EXPECT_TRUE(pair->friends.empty());

  const auto layouts = by_text<BootstrapData>(
      R"({"serverLayouts":{"s":[{"type":"channel","id":"a"}],"s":[{"type":"channel","id":"b"}]}})");
  ASSERT_EQ(layouts->server_layouts.size(), 1u);
  EXPECT_EQ(std::get<LayoutNode::Channel>(layouts->server_layouts[0].second.front().node).id, "b");
}

TEST(BootstrapServersAnswerReading, FirstSixFieldsOnly) {
  EXPECT_EQ(*by_text<BootstrapServersData>("{}"), BootstrapServersData{});
  EXPECT_EQ(outcome(by_text<BootstrapServersData>(R"({"friends":null})")), "ok");
  EXPECT_EQ(outcome(by_text<BootstrapServersData>("null")),
            "invalid type: null, expected struct BootstrapServersData");
  EXPECT_EQ(outcome(by_text<BootstrapServersData>("[[],{},{},{},{},{},[]]")),
            "trailing characters");
}

TEST(NotificationReading, BothRoadsAgree) {
  const std::vector<Case> cases = {
      {"empty object", "{}", "ok"},
      {"nulls read as absent", R"({"serverId":null,"readAt":null})", "ok"},
      {"id a number", R"({"id":5})", "invalid type: integer `5`, expected a string"},
      {"created null", R"({"createdAt":null})", "invalid type: null, expected a string"},
      {"array of two", R"(["n1","mention"])", "ok"},
      {"array of seven", R"(["","",null,null,"",null,1])",
       "invalid length 7, expected fewer elements in array"},
      {"a string", R"("n")", "invalid type: string \"n\", expected struct RawNotification"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_value<RawNotification>(c.text)), c.expect);
    if (c.expect.starts_with("invalid length")) {
      EXPECT_EQ(outcome(by_text<RawNotification>(c.text)), "trailing characters");
    } else {
      EXPECT_EQ(outcome(by_text<RawNotification>(c.text)), c.expect);
    }
  }
  EXPECT_EQ(*by_text<RawNotification>("{}"), RawNotification{});
  EXPECT_EQ(*by_text<RawNotification>(R"({"serverId":null,"readAt":null})"), RawNotification{});
  const auto payload = by_text<RawNotification>(R"({"payload":{"list":[7,2.5,"x"],"o":{}}})");
  EXPECT_EQ(base::json::dump(payload->payload), R"({"list":[7,2.5,"x"],"o":{}})");
  EXPECT_EQ(base::json::dump(base::json::to_value(*payload)),
            R"({"id":"","type":"","serverId":null,"payload":{"list":[7,2.5,"x"],"o":{}},)"
            R"("createdAt":"","readAt":null})");
}

TEST(BootstrapNestedRecords, ListsReadAndWriteBack) {
  const auto requests =
      FriendRequestDto::list_from_value(testing::json(R"([{"requesterId":"u"}])"));
  ASSERT_TRUE(requests);
  EXPECT_FALSE(requests->front().requester_nickname);
  EXPECT_EQ(base::json::to_text(*requests),
            R"([{"requesterId":"u","requesterNickname":null,"requesterAvatarUrl":null,)"
            R"("requesterBannerUrl":null,"requesterBannerColor":null,"requesterAvatarColor":null,)"
            R"("createdAt":""}])");
  EXPECT_EQ(
      outcome(SentFriendRequestDto::list_from_value(testing::json(R"([{"createdAt":null}])"))),
      "invalid type: null, expected a string");
  EXPECT_EQ(outcome(CustomEmoji::list_from_value(base::json::Value::object())),
            "invalid type: map, expected a sequence");
  EXPECT_EQ(outcome(CustomEmoji::list_from_value(testing::json("[true]"))),
            "invalid type: boolean `true`, expected struct CustomEmoji");
  EXPECT_EQ(base::json::to_text(std::vector<CustomEmoji>{}), "[]");
  const auto blocked = BlockedUserDto::list_from_value(testing::json(R"([{"userId":"u","x":1}])"));
  EXPECT_EQ(*blocked, (std::vector<BlockedUserDto>{{"u", {}, {}, {}, {}, {}, ""}}));
  EXPECT_EQ(outcome(RawNotification::list_from_value(testing::json(R"([{},{"id":1}])"))),
            "invalid type: integer `1`, expected a string");
  EXPECT_EQ(outcome(by_value<BlockedUserDto>(R"({"nickname":3})")),
            "invalid type: integer `3`, expected a string");
}

}  // namespace
}  // namespace tivak::api
