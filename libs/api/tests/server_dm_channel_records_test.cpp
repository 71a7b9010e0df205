#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/api/channels/channel.hpp"
#include "api/api/dm/dm_conversation.hpp"
#include "api/api/servers/join_notice.hpp"
#include "api/api/servers/server.hpp"
#include "record_reading.hpp"

namespace tivak::api {
namespace {

using testing::by_text;
using testing::outcome;

struct Case {
  const char* name;
  std::string text;
  std::string expect;
};

TEST(ServerAnswerReading, Table) {
  const std::vector<Case> cases = {
      {"empty object", "{}", "ok"},
      {"unread mark", R"({"unread":"mark"})", "ok"},
      {"unread as boolean", R"({"unread":true})",
       "invalid type: boolean `true`, expected a string"},
      {"unread as number", R"({"unread":1})", "invalid type: integer `1`, expected a string"},
      {"created null", R"({"createdAt":null})", "invalid type: null, expected a string"},
      {"id null", R"({"id":null})", "invalid type: null, expected a string"},
      {"icon null", R"({"iconUrl":null})", "ok"},
      {"icon an object", R"({"iconUrl":{}})", "invalid type: map, expected a string"},
      {"array of three", R"(["s","n",null])", "ok"},
      {"array of nine", R"(["","",null,"",null,"",null,null,1])", "trailing characters"},
      {"key twice", R"({"name":"a","name":"a"})", "duplicate field `name`"},
      {"number", "3", "invalid type: integer `3`, expected struct Server"},
      {"text after", R"({"id":"s1"} x)", "trailing characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<Server>(c.text)), c.expect);
  }
  EXPECT_EQ(base::json::dump(base::json::to_value(*by_text<Server>("{}"))),
            R"({"id":"","name":"","iconUrl":null,"ownerId":"","inviteCode":null,"createdAt":"",)"
            R"("unread":null,"afkChannelId":null})");
}

TEST(JoinNoticeReading, ServerAnswerKeepsOnlyTheNotice) {
  const std::vector<Case> cases = {
      {"no notice", R"({"id":"s","name":"n"})", "ok"},
      {"notice null", R"({"joinNotice":null})", "invalid type: null, expected struct JoinNotice"},
      {"notice a string", R"({"joinNotice":"on"})",
       "invalid type: string \"on\", expected struct JoinNotice"},
      {"notice on null", R"({"joinNotice":{"on":null}})", "invalid type: null, expected a boolean"},
      {"notice as array", R"({"joinNotice":[true,"c1"]})", "ok"},
      {"notice key twice", R"({"joinNotice":{"on":true,"on":false}})", "duplicate field `on`"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<ServerWithNotice>(c.text)), c.expect);
  }
  EXPECT_EQ(by_text<ServerWithNotice>(R"({"id":"s"})")->join_notice, JoinNotice{});
  EXPECT_EQ(by_text<ServerWithNotice>(R"({"joinNotice":[true,"c1"]})")->join_notice,
            (JoinNotice{true, "c1", std::nullopt}));
}

TEST(DmConversationAnswerReading, Table) {
  const std::vector<Case> cases = {
      {"empty object", "{}", "ok"},
      {"kind null", R"({"kind":null})", "invalid type: null, expected a string"},
      {"presence null", R"({"otherPresence":null})", "invalid type: null, expected a string"},
      {"channel null", R"({"channelId":null})", "invalid type: null, expected a string"},
      {"flags null", R"({"otherFlags":null})", "ok"},
      {"flags beyond u32", R"({"otherFlags":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {"negative flags", R"({"otherFlags":-1})", "invalid value: integer `-1`, expected u32"},
      {"fractional flags", R"({"otherFlags":1.5})",
       "invalid type: floating point `1.5`, expected u32"},
      {"last message as integer", R"({"lastMessageAt":5})",
       "invalid type: integer `5`, expected a string"},
      {"members null", R"({"members":null})", "ok"},
      {"members empty", R"({"members":[]})", "ok"},
      {"members an object", R"({"members":{}})", "invalid type: map, expected a sequence"},
      {"member a string", R"({"members":["u"]})",
       "invalid type: string \"u\", expected struct DmMemberDto"},
      {"member user null", R"({"members":[{"userId":null}]})",
       "invalid type: null, expected a string"},
      {"member flags beyond u32", R"({"members":[{"flags":4294967296}]})",
       "invalid value: integer `4294967296`, expected u32"},
      {"member empty array", R"({"members":[[]]})", "ok"},
      {"name twice", R"({"name":"a","name":"b"})", "duplicate field `name`"},
      {"unknown nested", R"({"x":{"y":[{"z":1}]},"x":2})", "ok"},
      {"activity not json", R"({"otherActivity":"{not json"})", "ok"},
      {"empty array", "[]", "ok"},
      {"array of sixteen",
       R"(["",null,null,null,null,null,null,null,"",null,null,null,"",null,null,1])",
       "trailing characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<DmConversationDto>(c.text)), c.expect);
  }
  const auto written = base::json::dump(base::json::to_value(
      *by_text<DmConversationDto>(R"({"members":[{"userId":"u"}],"otherActivity":"{x"})")));
  EXPECT_EQ(written,
            R"({"channelId":"","otherUserId":null,"otherNickname":null,"otherAvatarUrl":null,)"
            R"("otherBannerUrl":null,"otherBannerColor":null,"otherAvatarColor":null,)"
            R"("otherStatus":null,"otherPresence":"","otherActivity":"{x","otherFlags":null,)"
            R"("lastMessageAt":null,"kind":"","members":[{"userId":"u","nickname":null,)"
            R"("avatarUrl":null,"avatarColor":null,"flags":null,"presence":""}],"name":null})");
  EXPECT_TRUE(base::json::to_value(*by_text<DmConversationDto>("{}"))["members"].is_null());
}

TEST(ChannelAnswerReading, Table) {
  const std::vector<Case> cases = {
      {"empty object", "{}", "ok"},
      {"kind 255", R"({"type":255})", "ok"},
      {"kind 256", R"({"type":256})", "invalid value: integer `256`, expected u8"},
      {"kind -1", R"({"type":-1})", "invalid value: integer `-1`, expected u8"},
      {"kind as text", R"({"type":"voice"})", "invalid type: string \"voice\", expected u8"},
      {"kind null", R"({"type":null})", "invalid type: null, expected u8"},
      {"name null", R"({"name":null})", "invalid type: null, expected a string"},
      {"optional lists null", R"({"roles":null,"readers":null,"speakers":null,"call":null})", "ok"},
      {"name twice", R"({"name":"a","name":"b"})", "duplicate field `name`"},
      {"array form", R"(["c","general",0,"s"])", "ok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<Channel>(c.text)), c.expect);
  }
  EXPECT_EQ(base::json::dump(base::json::to_value(*by_text<Channel>(R"({"type":2})"))),
            R"({"id":"","name":"","type":2,"serverId":null,"createdAt":"","access":null,)"
            R"("roles":null,"readers":null,"speakers":null,"call":null})");
}

}  // namespace
}  // namespace tivak::api
