#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/api_rest/dm_records.hpp"
#include "core/api_rest/server_record.hpp"
#include "rest_reading.hpp"

namespace tivak::core {
namespace {

using testing::by_text;
using testing::by_value;
using testing::outcome;
using testing::shape_outcome;

struct Case {
  const char* name;
  std::string text;
  std::string expect;
};

TEST(ServerRecordReading, UnreadMarkAndRequiredKeys) {
  struct Unread {
    std::string value;
    std::string expect;  // "set", "clear" or the failure
  };
  const std::vector<Unread> marks = {
      {R"("mark")", "set"},
      {R"("Mark")", "clear"},
      {R"("")", "clear"},
      {"null", "clear"},
      {"true", "invalid type: boolean `true`, expected a string"},
      {"1", "invalid type: integer `1`, expected a string"},
  };
  for (const auto& m : marks) {
    SCOPED_TRACE(m.value);
    const auto server =
        by_value<ServerRecord>(R"({"id":"s","name":"n","ownerId":"o","unread":)" + m.value + "}");
    EXPECT_EQ(server ? (server->unread ? "set" : "clear") : server.error().message, m.expect);
  }
  const auto absent = by_value<ServerRecord>(R"({"id":"s","name":"n","ownerId":"o"})");
  EXPECT_FALSE(absent->unread);
  EXPECT_EQ(absent->created_at, "");

  const std::vector<Case> cases = {
      {"no id", R"({"name":"n","ownerId":"o"})", "missing field `id`"},
      {"no owner", R"({"id":"s","name":"n"})", "missing field `ownerId`"},
      {"created null", R"({"id":"s","name":"n","ownerId":"o","createdAt":null})",
       "invalid type: null, expected a string"},
      {"array of three", R"(["s","n",null])",
       "invalid length 3, expected struct Server with 8 elements"},
      {"array of four", R"(["s","n",null,"o"])", "ok"},
      {"array of nine", R"(["s","n",null,"o",null,"",null,null,1])",
       "invalid length 9, expected fewer elements in array"},
      {"a number", "1", "invalid type: integer `1`, expected struct Server"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_value<ServerRecord>(c.text)), c.expect);
  }
}

TEST(ServerRecordConversion, AnswersAlwaysCarryOver) {
  const auto answer = base::json::from_text<api::Server>(R"({"unread":"mark","iconUrl":null})");
  ASSERT_TRUE(answer);
  const auto server = to_core(*answer);
  ASSERT_TRUE(server) << server.error().text();
  EXPECT_EQ(*server,
            (ServerRecord{"", "", std::nullopt, "", std::nullopt, "", true, std::nullopt}));

  const auto back = to_answer_form(*server);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->unread, "mark");
  ServerRecord clear = *server;
  clear.unread = false;
  EXPECT_EQ(base::json::to_text(clear),
            R"({"id":"","name":"","iconUrl":null,"ownerId":"","inviteCode":null,"createdAt":"",)"
            R"("unread":null,"afkChannelId":null})");
  EXPECT_FALSE(to_answer_form(clear)->unread);
}

TEST(DmMemberReading, CoreFormTable) {
  const std::vector<Case> cases = {
      {"only user", R"({"userId":"u"})", "ok"},
      {"no user", R"({"presence":"away"})", "missing field `userId`"},
      {"flags null", R"({"userId":"u","flags":null})", "ok"},
      {"flags -1", R"({"userId":"u","flags":-1})", "invalid value: integer `-1`, expected u32"},
      {"flags beyond u32", R"({"userId":"u","flags":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {"flags as text", R"({"userId":"u","flags":"1"})",
       "invalid type: string \"1\", expected u32"},
      {"presence a number", R"({"userId":"u","presence":5})",
       "invalid type: integer `5`, expected a string"},
      {"empty array", "[]", "invalid length 0, expected struct DmMemberDto with 6 elements"},
      {"array of seven", R"(["u",null,null,null,0,"away",1])",
       "invalid length 7, expected fewer elements in array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_value<DmMemberDto>(c.text)), c.expect);
  }
  struct Word {
    std::string presence;
    PresenceCode code;
  };
  for (const auto& w : std::vector<Word>{{R"("online")", 0},
                                         {R"("away")", 1},
                                         {R"("mobile")", 3},
                                         {R"("dnd")", 4},
                                         {R"("invisible")", 5},
                                         {R"("offline")", 2},
                                         {R"("Online")", 2},
                                         {R"("busy")", 2},
                                         {R"("")", 2},
                                         {"null", 2}}) {
    SCOPED_TRACE(w.presence);
    EXPECT_EQ(by_value<DmMemberDto>(R"({"userId":"u","presence":)" + w.presence + "}")->presence,
              w.code);
  }
}

TEST(DmConversationReading, CoreFormTable) {
  const std::vector<Case> cases = {
      {"only channel", R"({"channelId":"c"})", "ok"},
      {"empty object", "{}", "missing field `channelId`"},
      {"kind a number", R"({"channelId":"c","kind":1})",
       "invalid type: integer `1`, expected a string"},
      {"last message fraction", R"({"channelId":"c","lastMessageAt":1.5})",
       "invalid type: floating point `1.5`, expected an ISO time, or microseconds since 1970"},
      {"last message boolean", R"({"channelId":"c","lastMessageAt":true})",
       "invalid type: boolean `true`, expected an ISO time, or microseconds since 1970"},
      {"empty array", "[]", "invalid length 0, expected struct DmConversationDto with 15 elements"},
      {"array of sixteen",
       R"(["c",null,null,null,null,null,null,null,null,null,null,null,null,null,null,1])",
       "invalid length 16, expected fewer elements in array"},
      {"members an object", R"({"channelId":"c","members":{}})",
       "invalid type: map, expected a sequence"},
      {"member a string", R"({"channelId":"c","members":["u"]})",
       "invalid type: string \"u\", expected struct DmMemberDto"},
      {"member empty array", R"({"channelId":"c","members":[[]]})",
       "invalid length 0, expected struct DmMemberDto with 6 elements"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_value<DmConversationDto>(c.text)), c.expect);
  }
  const auto only = by_value<DmConversationDto>(R"({"channelId":"c"})");
  EXPECT_EQ(only->kind, DmKind::pair);
  EXPECT_EQ(only->other_presence, kPresenceOffline);
  EXPECT_EQ(only->other_flags, 0u);
  EXPECT_FALSE(only->members);
  EXPECT_EQ(by_value<DmConversationDto>(R"({"channelId":"c","kind":null})")->kind, DmKind::pair);
  EXPECT_EQ(by_value<DmConversationDto>(R"({"channelId":"c","lastMessageAt":5})")->last_message_at,
            5);
  EXPECT_EQ(by_value<DmConversationDto>(R"({"channelId":"c","members":[]})")->members,
            std::vector<DmMemberDto>{});
}

TEST(DmConversationConversion, AnswerFieldsCarryOver) {
  struct Row {
    const char* name;
    std::string answer;
    std::function<void(const DmConversationDto&)> check;
  };
  const std::vector<Row> rows = {
      {"empty answer", "{}",
       [](const DmConversationDto& d) {
         DmConversationDto group;
         group.kind = DmKind::group;
         EXPECT_EQ(d, group);
       }},
      {"pair", R"({"channelId":"c","kind":"pair","otherPresence":"away","otherFlags":9})",
       [](const DmConversationDto& d) {
         EXPECT_EQ(d.kind, DmKind::pair);
         EXPECT_EQ(d.other_presence, kPresenceAway);
         EXPECT_EQ(d.other_flags, 9u);
       }},
      {"self", R"({"kind":"self"})",
       [](const DmConversationDto& d) { EXPECT_EQ(d.kind, DmKind::self); }},
      {"kind in capitals", R"({"kind":"Pair"})",
       [](const DmConversationDto& d) { EXPECT_EQ(d.kind, DmKind::group); }},
      {"presence in capitals", R"({"otherPresence":"Away"})",
       [](const DmConversationDto& d) { EXPECT_EQ(d.other_presence, kPresenceOffline); }},
      {"flags null", R"({"otherFlags":null})",
       [](const DmConversationDto& d) { EXPECT_EQ(d.other_flags, 0u); }},
      {"time", R"({"lastMessageAt":"2024-01-02T03:04:05Z"})",
       [](const DmConversationDto& d) {
         EXPECT_EQ(d.last_message_at, std::int64_t{1704164645} * 1000000);
       }},
      {"a word for a time", R"({"lastMessageAt":"yesterday"})",
       [](const DmConversationDto& d) { EXPECT_EQ(d.last_message_at, 0); }},
      {"members", R"({"members":[{"nickname":"Ann","flags":null}]})",
       [](const DmConversationDto& d) {
         ASSERT_TRUE(d.members);
         EXPECT_EQ(d.members->front(),
                   (DmMemberDto{"", "Ann", std::nullopt, std::nullopt, 0, kPresenceOffline}));
       }},
      {"activity not read", R"({"otherActivity":"{not json"})",
       [](const DmConversationDto& d) { EXPECT_EQ(d.other_activity, "{not json"); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto answer = base::json::from_text<api::DmConversationDto>(row.answer);
    ASSERT_TRUE(answer);
    const auto core = to_core(*answer);
    ASSERT_TRUE(core) << core.error().text();
    row.check(*core);
  }
}

}  // namespace
}  // namespace tivak::core
