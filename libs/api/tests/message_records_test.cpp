#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/api/messages/message.hpp"
#include "record_reading.hpp"

namespace tivak::api {
namespace {

using testing::by_text;
using testing::json;
using testing::outcome;

struct Case {
  const char* name;
  std::string text;
  std::string expect;
};

// The array form of an empty message, with `more` appended after its 23 values.
std::string empty_message_array(const std::string& more = "") {
  return R"(["","",null,null,[],"","",null,null,null,"",false,null,null,null,[],[],null,null,)"
         R"(null,null,null,null)" +
         more + "]";
}

TEST(MessageAnswerReading, LenientKeysStrictValues) {
  const std::vector<Case> cases = {
      {"empty object", "{}", "ok"},
      {"kind 1", R"({"type":1})", "ok"},
      {"kind -3", R"({"type":-3})", "ok"},
      {"kind null", R"({"type":null})", "ok"},
      {"kind 128", R"({"type":128})", "invalid value: integer `128`, expected i8"},
      {"kind 1.5", R"({"type":1.5})", "invalid type: floating point `1.5`, expected i8"},
      {"edited null", R"({"isEdited":null})", "invalid type: null, expected a boolean"},
      {"content null", R"({"content":null})", "invalid type: null, expected a string"},
      {"attachments null", R"({"attachments":null})", "invalid type: null, expected a sequence"},
      {"thread replies null", R"({"threadReplies":null})",
       "invalid type: null, expected a sequence"},
      {"reactions null", R"({"reactions":null})", "invalid type: null, expected a sequence"},
      {"reactions an object", R"({"reactions":{}})", "invalid type: map, expected a sequence"},
      {"optionals null",
       R"({"embeds":null,"tallied":null,"replyTo":null,"call":null,"card":null,"pinnedAt":null,"run":null})",
       "ok"},
      {"tallied with a number", R"({"tallied":["a",1]})",
       "invalid type: integer `1`, expected a string"},
      {"run of any kind", R"({"run":7})", "ok"},
      {"unknown key", R"({"future":{"x":[1,2]}})", "ok"},
      {"same key twice", R"({"id":"a","id":"a"})", "duplicate field `id`"},
      {"array of two strings", R"(["m1","hi"])", "ok"},
      {"array of 23", empty_message_array(), "ok"},
      {"array of 24", empty_message_array(",null"), "trailing characters"},
      {"null answer", "null", "invalid type: null, expected struct Message"},
      {"reply snapshot a string", R"({"replyTo":"m0"})",
       "invalid type: string \"m0\", expected struct ReplySnapshot"},
      {"reply snapshot id null", R"({"replyTo":{"id":null}})",
       "invalid type: null, expected a string"},
      {"reply snapshot content 5", R"({"replyTo":{"content":5}})",
       "invalid type: integer `5`, expected a string"},
      {"reply snapshot of six", R"({"replyTo":["a","b",null,null,[],1]})", "trailing characters"},
      {"reaction of wrong shape", R"({"reactions":[5]})",
       "invalid type: integer `5`, expected struct MessageReaction"},
      {"call status missing reads", R"({"call":{"callerId":"u"}})", "ok"},
      {"call start as number", R"({"call":{"startedAt":5}})",
       "invalid type: integer `5`, expected a string"},
      {"call a string", R"({"call":"x"})",
       "invalid type: string \"x\", expected struct CallEventInfo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<Message>(c.text)), c.expect);
  }
  const auto pair = by_text<Message>(R"(["m1","hi"])");
  EXPECT_EQ(pair->id, "m1");
  EXPECT_EQ(pair->content, "hi");
  EXPECT_TRUE(pair->attachments.empty());
}

TEST(MessageAnswerWriting, EmptyMessageWritesAllKeysInOrder) {
  const auto empty = by_text<Message>("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(
      base::json::dump(base::json::to_value(*empty)),
      R"({"id":"","content":"","type":null,"call":null,"attachments":[],"channelId":"",)"
      R"("authorId":"","authorNickname":null,"authorAvatarUrl":null,"importedAuthorName":null,)"
      R"("createdAt":"","isEdited":false,"serverId":null,"replyToMessageId":null,"replyTo":null,)"
      R"("threadReplies":[],"reactions":[],"card":null,"run":null,"embeds":null,"tallied":null,)"
      R"("pinnedAt":null,"threadParentId":null})");
}

TEST(MessageAnswerWriting, KeptValuesPassUnchanged) {
  const std::string text =
      R"({"card":{"a":[1,2.5,{"b":"c"}]},"embeds":[{"u":1},3],"tallied":["x","y"],)"
      R"("run":{"id":"r"},"replyTo":{},"reactions":[{}],)"
      R"("attachments":[{"id":"f","url":"u","sizeMb":3}],)"
      R"("call":{"startedAt":"2024-01-02T03:04:05Z"},"threadReplies":[{"id":"t"}]})";
  const auto message = by_text<Message>(text);
  ASSERT_TRUE(message) << message.error().text();
  const auto value = base::json::to_value(*message);
  EXPECT_EQ(base::json::dump(value["card"]), R"({"a":[1,2.5,{"b":"c"}]})");
  EXPECT_EQ(base::json::dump(value["embeds"]), R"([{"u":1},3])");
  EXPECT_EQ(base::json::dump(value["tallied"]), R"(["x","y"])");
  EXPECT_EQ(base::json::dump(value["run"]), R"({"id":"r"})");
  EXPECT_EQ(base::json::dump(value["replyTo"]),
            R"({"id":"","content":"","authorNickname":null,"authorId":null,"attachments":[]})");
  EXPECT_EQ(base::json::dump(value["reactions"]),
            R"([{"emoji":"","userId":"","authorNickname":null}])");
  EXPECT_EQ(
      base::json::dump(value["attachments"]),
      R"([{"id":"f","url":"u","fileName":null,"contentType":null,"sizeMb":3.0,"width":null,"height":null,"expiresAt":null}])");
  EXPECT_EQ(
      base::json::dump(value["call"]),
      R"({"status":"","callerId":"","startedAt":"2024-01-02T03:04:05Z","endedAt":null,"durationSeconds":null})");
  EXPECT_EQ(value["threadReplies"][0].size(), 12u);
}

TEST(AttachmentReading, TableThroughBothRoads) {
  const std::vector<Case> cases = {
      {"only id", R"({"id":"a"})", "ok"},
      {"optional texts null", R"({"fileName":null,"contentType":null,"expiresAt":null})", "ok"},
      {"id null", R"({"id":null})", "invalid type: null, expected a string"},
      {"url null", R"({"url":null})", "invalid type: null, expected a string"},
      {"integer size", R"({"sizeMb":3})", "ok"},
      {"width -1", R"({"width":-1})", "invalid value: integer `-1`, expected u32"},
      {"width beyond u32", R"({"width":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {"height 1.5", R"({"height":1.5})", "invalid type: floating point `1.5`, expected u32"},
      {"array of two", R"(["a","u"])", "ok"},
      {"string", R"("a")", "invalid type: string \"a\", expected struct Attachment"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<Attachment>(c.text)), c.expect);
    EXPECT_EQ(outcome(testing::by_value<Attachment>(c.text)), c.expect);
  }
  EXPECT_EQ(by_text<Attachment>(R"({"sizeMb":3})")->size_mb, 3.0);
  EXPECT_EQ(outcome(by_text<Attachments>(R"([{"id":"a"},{"url":null}])")),
            "invalid type: null, expected a string");
  EXPECT_EQ(outcome(testing::by_value<Attachment>(R"(["a","u",null,null,null,null,null,null,1])")),
            "invalid length 9, expected fewer elements in array");
  Attachment infinite{"a", "u", {}, {}, std::numeric_limits<double>::infinity(), {}, {}, {}};
  EXPECT_TRUE(base::json::to_value(infinite)["sizeMb"].is_null());
}

TEST(ReplySnapshotReading, NullAttachmentsAreNone) {
  for (const auto* text : {R"({"attachments":null})", R"({})"}) {
    const auto snapshot = by_text<ReplySnapshot>(text);
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(snapshot->attachments.empty());
    EXPECT_TRUE(testing::by_value<ReplySnapshot>(text)->attachments.empty());
  }
  const auto pair = by_text<ReplySnapshot>(R"(["m","hello"])");
  EXPECT_EQ(pair->id, "m");
  EXPECT_EQ(pair->content, "hello");
  EXPECT_FALSE(pair->author_id);
}

TEST(ThreadReplyReading, AnswerTable) {
  const std::vector<Case> cases = {
      {"only id", R"({"id":"t"})", "ok"},
      {"created as number", R"({"createdAt":1704164645000000})",
       "invalid type: integer `1704164645000000`, expected a string"},
      {"edited null", R"({"isEdited":null})", "invalid type: null, expected a boolean"},
      {"nickname null", R"({"authorNickname":null})", "ok"},
      {"attachments null", R"({"attachments":null})", "invalid type: null, expected a sequence"},
      {"reactions null", R"({"reactions":null})", "invalid type: null, expected a sequence"},
      {"card a number", R"({"card":7})", "ok"},
      {"embeds an object", R"({"embeds":{}})", "invalid type: map, expected a sequence"},
      {"embeds of number and text", R"({"embeds":[1,"x"]})", "ok"},
      {"key twice", R"({"content":"a","content":"b"})", "duplicate field `content`"},
      {"array of three", R"(["t","c","u"])", "ok"},
      {"array of thirteen", R"(["","","",null,null,"",false,[],[],null,null,null,1])",
       "trailing characters"},
      {"bad attachment", R"({"attachments":[{"width":-1}]})",
       "invalid value: integer `-1`, expected u32"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<ThreadReply>(c.text)), c.expect);
  }
  EXPECT_EQ(outcome(by_text<std::vector<ThreadReply>>("[]")), "ok");
  EXPECT_EQ(outcome(by_text<std::vector<ThreadReply>>("null")),
            "invalid type: null, expected a sequence");
  const auto card = by_text<ThreadReply>(R"({"card":7,"embeds":[1,"x"]})");
  EXPECT_EQ(base::json::dump(base::json::to_value(*card)),
            R"({"id":"","content":"","authorId":"","authorNickname":null,"authorAvatarUrl":null,)"
            R"("createdAt":"","isEdited":false,"attachments":[],"reactions":[],"card":7,)"
            R"("embeds":[1,"x"],"pinnedAt":null})");
}

TEST(MessageListReading, ListAnswers) {
  EXPECT_EQ(outcome(by_text<std::vector<Message>>("[]")), "ok");
  EXPECT_EQ(outcome(by_text<std::vector<Message>>("{}")), "invalid type: map, expected a sequence");
  EXPECT_EQ(outcome(by_text<std::vector<Message>>(R"([{"id":"a"},{"id":5}])")),
            "invalid type: integer `5`, expected a string");
}

}  // namespace
}  // namespace tivak::api
