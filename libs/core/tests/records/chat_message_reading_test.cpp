#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/chat_message.hpp"
#include "line/record_cases.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;
using line::testing::by_value;
using line::testing::Case;
using line::testing::check_cases;
using line::testing::outcome;
using line::testing::read_both;

// A message with its four required keys, and `more` after them.
std::string message(const std::string& more = "") {
  return R"({"id":"m","channelId":"c","authorId":"u","createdAt":"2024-01-02T03:04:05Z")" + more +
         "}";
}

// The array form of a message: the eleven values through `createdAt`, then `more`.
std::string message_array(const std::string& more = "") {
  return R"(["m","",0,null,[],"c","u",null,null,null,"2024-01-02T03:04:05Z")" + more + "]";
}

// A message whose creation time is `value`.
std::string created(const std::string& value) {
  return R"({"id":"m","channelId":"c","authorId":"u","createdAt":)" + value + "}";
}

// The values after `createdAt` up to the last of the 28 fields.
const std::string kSeventeenMore =
    ",false,null,null,null,[],[],null,null,null,[],null,null,false,null,false,false,null";

constexpr std::int64_t k20240102 = std::int64_t{1704164645} * 1'000'000;

TEST(ChatMessageReading, KindNumbers) {
  struct Row {
    std::string value;
    std::string expect;  // the kind's number, or the failure
  };
  const std::vector<Row> rows = {
      {"null", "0"},
      {"0", "0"},
      {"1", "1"},
      {"2", "2"},
      {"3", "-1"},
      {"7", "-1"},
      {"-3", "-1"},
      {"9223372036854775807", "-1"},
      {"-9223372036854775808", "-1"},
      {"9223372036854775808", "invalid value: integer `9223372036854775808`, expected i64"},
      {"1.5", "invalid type: floating point `1.5`, expected i64"},
      {"true", "invalid type: boolean `true`, expected i64"},
      {R"("1")", R"(invalid type: string "1", expected i64)"},
      {"[]", "invalid type: sequence, expected i64"},
      {"{}", "invalid type: map, expected i64"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    const std::string text = message(R"(,"type":)" + row.value);
    for (const auto& read : {json::from_text<ChatMessage>(text), by_value<ChatMessage>(text)}) {
      EXPECT_EQ(read ? std::to_string(MessageKindNumber::number(read->type)) : read.error().message,
                row.expect);
    }
  }
  EXPECT_EQ(read_both<ChatMessage>(message()).type, MessageKind::normal);
}

TEST(ChatMessageReading, PresenceAndNullRules) {
  check_cases<ChatMessage>({
      {"the four required keys", message(), "ok"},
      {"empty object", "{}", "missing field `id`"},
      {"no channel", R"({"id":"m","authorId":"u","createdAt":0})", "missing field `channelId`"},
      {"no author", R"({"id":"m","channelId":"c","createdAt":0})", "missing field `authorId`"},
      {"no creation time", R"({"id":"m","channelId":"c","authorId":"u"})",
       "missing field `createdAt`"},
      {"content null", message(R"(,"content":null)"), "invalid type: null, expected a string"},
      {"edited null", message(R"(,"isEdited":null)"), "invalid type: null, expected a boolean"},
      {"aside null", message(R"(,"aside":null)"), "invalid type: null, expected a boolean"},
      {"lists null",
       message(R"(,"attachments":null,"threadReplies":null,"reactions":null,"tallied":null)"),
       "ok"},
      {"optionals null",
       message(
           R"(,"call":null,"replyTo":null,"card":null,"run":null,"embeds":null,"pinnedAt":null,"form":null,"sendId":null)"),
       "ok"},
      {"attachments a map", message(R"(,"attachments":{})"),
       "invalid type: map, expected a sequence"},
      {"tallied with a number", message(R"(,"tallied":["a",1])"),
       "invalid type: integer `1`, expected a string"},
      {"embeds a map", message(R"(,"embeds":{})"), "invalid type: map, expected a sequence"},
      {"creation time a count", created("5"), "ok"},
      {"creation time a fraction", created("1.0"),
       "invalid type: floating point `1.0`, expected an ISO time, or microseconds since 1970"},
      {"creation time null", created("null"),
       "invalid type: null, expected an ISO time, or microseconds since 1970"},
      {"unknown key", message(R"(,"future":{"deep":[1,{"x":null}]})"), "ok"},
      {"a string", R"("m")", R"(invalid type: string "m", expected struct Message)"},
      {"array of ten", R"(["m","",0,null,[],"c","u",null,null,null])",
       "invalid length 10, expected struct Message with 28 elements"},
      {"array of eleven", message_array(), "ok"},
      {"array of 28", message_array(kSeventeenMore), "ok"},
      {"array of 29", message_array(kSeventeenMore + ",null"), "trailing characters",
       "invalid length 29, expected fewer elements in array"},
  });

  const auto m = read_both<ChatMessage>(message(
      R"(,"attachments":null,"threadReplies":null,"reactions":null,"tallied":null,"pinnedAt":"")"));
  EXPECT_TRUE(m.attachments.empty() && m.thread_replies.empty() && m.reactions.empty());
  EXPECT_TRUE(m.tallied.empty());
  EXPECT_EQ(m.created_at, k20240102);
  EXPECT_EQ(m.pinned_at, 0);  // a text that is no time reads as the epoch, not as absent
  EXPECT_EQ(m.content, "");
  EXPECT_FALSE(m.aside || m.pending || m.failed || m.form || m.send_id);
}

TEST(ChatMessageReading, StoredValuesAndRunsPassThrough) {
  const auto m = read_both<ChatMessage>(
      message(R"(,"card":{"z":1,"a":[{"b":null}]},"embeds":[{"url":"x"},3],"tallied":["p","q"],)"
              R"("run":["r","u","n","c"])"));
  EXPECT_EQ(json::dump(*m.card), R"({"z":1,"a":[{"b":null}]})");
  ASSERT_TRUE(m.embeds);
  EXPECT_EQ(json::dump(json::to_value(*m.embeds)), R"([{"url":"x"},3])");
  EXPECT_EQ(m.tallied, (std::vector<std::string>{"p", "q"}));
  EXPECT_EQ(m.run, (MessageRun{"r", "u", "n", "c"}));

  check_cases<MessageRun>({
      {"id and user", R"({"id":"r","user":"u"})", "ok"},
      {"only the id", R"({"id":"r"})", "missing field `user`"},
      {"a number", "7", "invalid type: integer `7`, expected struct MessageRun"},
      {"array of one", R"(["r"])", "invalid length 1, expected struct MessageRun with 4 elements"},
      {"unknown key", R"({"id":"r","user":"u","x":[1]})", "ok"},
  });
  EXPECT_EQ(read_both<ChatMessage>(message(R"(,"run":{"id":"r","user":"u"})")).run,
            (MessageRun{"r", "u", std::nullopt, std::nullopt}));
  EXPECT_EQ(outcome(by_value<ChatMessage>(message(R"(,"run":{"id":"r"})"))),
            "missing field `user`");
}

TEST(ChatMessageReading, ReplySnapshotsAndReactions) {
  check_cases<ReplySnapshot>({
      {"empty object", "{}", "ok"},
      {"id null", R"({"id":null})", "invalid type: null, expected a string"},
      {"content a number", R"({"content":5})", "invalid type: integer `5`, expected a string"},
      {"attachments and author null", R"({"attachments":null,"authorId":null})", "ok"},
      {"a string", R"("m0")", R"(invalid type: string "m0", expected struct ReplySnapshot)"},
      {"array of two", R"(["m0","earlier"])", "ok"},
      {"array of six", R"(["m0","earlier",null,null,[],1])", "trailing characters",
       "invalid length 6, expected fewer elements in array"},
  });
  EXPECT_EQ(read_both<ReplySnapshot>(R"(["m0","earlier"])"),
            (ReplySnapshot{"m0", "earlier", std::nullopt, std::nullopt, {}}));
  EXPECT_EQ(read_both<ReplySnapshot>("{}"), ReplySnapshot{});

  check_cases<Reaction>({
      {"both keys", R"({"emoji":"e","userId":"u"})", "ok"},
      {"no user", R"({"emoji":"e"})", "missing field `userId`"},
      {"no emoji and no user", "{}", "missing field `emoji`"},
      {"array of one", R"(["e"])", "invalid length 1, expected struct Reaction with 3 elements"},
      {"array of two", R"(["e","u"])", "ok"},
      {"a number", "5", "invalid type: integer `5`, expected struct Reaction"},
  });
  EXPECT_EQ(outcome(by_value<ChatMessage>(message(R"(,"reactions":[["e","u"],["e"]])"))),
            "invalid length 1, expected struct Reaction with 3 elements");
}

TEST(ChatMessageReading, ThreadReplies) {
  const std::string reply = R"({"id":"t","content":"c","authorId":"u","createdAt":)";
  check_cases<ThreadReply>({
      {"only the id", R"({"id":"t"})", "missing field `content`"},
      {"time as a count", reply + "5}", "ok"},
      {"lists null", reply + R"("","attachments":null,"reactions":null})", "ok"},
      {"edited null", reply + R"(0,"isEdited":null})", "invalid type: null, expected a boolean"},
      {"nickname null", reply + R"(0,"authorNickname":null})", "ok"},
      {"embeds a map", reply + R"(0,"embeds":{}})", "invalid type: map, expected a sequence"},
      {"array of three", R"(["t","c","u"])",
       "invalid length 5, expected struct ThreadReply with 12 elements"},
      {"array through the time", R"(["t","c","u",null,null,0])", "ok"},
      {"an attachment that does not read", reply + R"(0,"attachments":[{"id":null}]})",
       "invalid type: null, expected a string"},
  });
  const auto t = read_both<ThreadReply>(
      reply + R"("2024-01-02T03:04:05Z","attachments":null,"reactions":null,"card":7,)"
              R"("embeds":[1,"x"],"pinnedAt":"soon"})");
  EXPECT_EQ(t.created_at, k20240102);
  EXPECT_TRUE(t.attachments.empty() && t.reactions.empty());
  EXPECT_EQ(t.card, json::Value(7));
  EXPECT_EQ(json::dump(json::to_value(*t.embeds)), R"([1,"x"])");
  EXPECT_EQ(t.pinned_at, 0);
  EXPECT_EQ(read_both<ThreadReply>(reply + "5}").created_at, 5);
  EXPECT_TRUE(read_both<ChatMessage>(message(R"(,"threadReplies":[)" + reply + "1}]"))
                  .thread_replies.front()
                  .created_at == 1);
}

TEST(ChatMessageReading, CallRecordsAndTheirStatus) {
  struct Row {
    std::string status;
    std::string expect;
  };
  const std::string one_of = "expected one of `ongoing`, `ended`, `missed`";
  const std::vector<Row> rows = {
      {R"("ongoing")", "ok"},
      {R"("ended")", "ok"},
      {R"("missed")", "ok"},
      {R"("Ended")", "unknown variant `Ended`, " + one_of},
      {R"("")", "unknown variant ``, " + one_of},
      {R"({"missed":null})", "ok"},
      {R"({"missed":1})", "invalid type: integer `1`, expected unit variant"},
      {R"({"busy":null})", "unknown variant `busy`, " + one_of},
      {"{}", "invalid value: map, expected map with a single key"},
      {R"({"ongoing":null,"ended":null})", "invalid value: map, expected map with a single key"},
      {"5", "invalid type: integer `5`, expected string or map"},
      {"null", "invalid type: null, expected string or map"},
  };
  std::vector<Case> cases;
  for (const auto& row : rows) {
    cases.push_back(
        {row.status, R"({"callerId":"u","startedAt":0,"status":)" + row.status + "}", row.expect});
  }
  check_cases<CallEventInfo>(cases);
  EXPECT_EQ(
      read_both<CallEventInfo>(R"({"status":{"missed":null},"callerId":"u","startedAt":0})").status,
      CallStatus::missed);

  check_cases<CallEventInfo>({
      {"no start", R"({"status":"ended","callerId":"u"})", "missing field `startedAt`"},
      {"array of two", R"(["ended","u"])",
       "invalid length 2, expected struct CallEventInfo with 5 elements"},
      {"array of three", R"(["ended","u","2024-01-02T03:04:05Z"])", "ok"},
      {"duration negative", R"(["ended","u",0,null,-1])",
       "invalid value: integer `-1`, expected u32"},
  });
  const auto call = read_both<CallEventInfo>(R"(["ended","u","2024-01-02T03:04:05Z"])");
  EXPECT_EQ(call, (CallEventInfo{CallStatus::ended, "u", k20240102, std::nullopt, std::nullopt}));
}

TEST(ChatMessageReading, Attachments) {
  check_cases<Attachment>({
      {"empty object", "{}", "ok"},
      {"only the id", R"({"id":"a"})", "ok"},
      {"texts null", R"({"fileName":null,"contentType":null,"expiresAt":null})", "ok"},
      {"id null", R"({"id":null})", "invalid type: null, expected a string"},
      {"url null", R"({"url":null})", "invalid type: null, expected a string"},
      {"size an integer", R"({"sizeMb":3})", "ok"},
      {"width negative", R"({"width":-1})", "invalid value: integer `-1`, expected u32"},
      {"width too large", R"({"width":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {"height a fraction", R"({"height":1.5})",
       "invalid type: floating point `1.5`, expected u32"},
      {"array of two", R"(["a","u"])", "ok"},
      {"array of nine", R"(["a","u",null,null,null,null,null,null,null])", "trailing characters",
       "invalid length 9, expected fewer elements in array"},
  });
  EXPECT_EQ(read_both<Attachment>(R"({"sizeMb":3})").size_mb, 3.0);
  const auto two = read_both<Attachment>(R"(["a","u"])");
  EXPECT_EQ(two.id, "a");
  EXPECT_EQ(two.url, "u");
  EXPECT_FALSE(two.file_name || two.size_mb || two.width || two.expires_at);
  EXPECT_EQ(outcome(by_value<ChatMessage>(message(R"(,"attachments":[{"id":"a"},5])"))),
            "invalid type: integer `5`, expected struct Attachment");
}

}  // namespace
}  // namespace tivak::core
