#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/api_rest/message_records.hpp"
#include "rest_reading.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;
using testing::shape_outcome;

constexpr std::int64_t k20240102 = std::int64_t{1704164645} * 1'000'000;
const std::string kShape = "decode: an answer's shape: ";

// The whole road of one answer message: read leniently from text, then carried over.
RestResult<ChatMessage> convert(const std::string& answer) {
  const auto read = json::from_text<api::Message>(answer);
  EXPECT_TRUE(read) << answer << ": " << read.error().text();
  return to_core(read.value_or(api::Message{}));
}

Attachment file(std::string id, std::string url) {
  Attachment a;
  a.id = std::move(id);
  a.url = std::move(url);
  return a;
}

ChatMessage converted(const std::string& answer) {
  const auto message = convert(answer);
  EXPECT_TRUE(message) << answer << ": " << shape_outcome(message);
  return message.value_or(ChatMessage{});
}

TEST(MessageConversion, AnEmptyAnswerMessageBecomesAnEmptyClientMessage) {
  ChatMessage expected;
  expected.created_at = 0;  // the empty text reads as the epoch
  EXPECT_EQ(converted("{}"), expected);
  // The client's own keys never come from an answer.
  const auto m = converted(R"({"aside":true,"pending":true,"failed":true,"sendId":"s","form":{}})");
  EXPECT_FALSE(m.aside || m.pending || m.failed || m.send_id || m.form);
}

TEST(MessageConversion, KindsTimesAndStoredValues) {
  struct Row {
    const char* type;
    MessageKind kind;
  };
  for (const auto& row : std::vector<Row>{{"1", MessageKind::call},
                                          {"2", MessageKind::join},
                                          {"0", MessageKind::normal},
                                          {"7", MessageKind::unknown},
                                          {"-3", MessageKind::unknown},
                                          {"-128", MessageKind::unknown},
                                          {"null", MessageKind::normal}}) {
    EXPECT_EQ(converted(std::string(R"({"type":)") + row.type + "}").type, row.kind) << row.type;
  }

  const auto m = converted(
      R"({"id":"m","content":"hi","channelId":"c","authorId":"u","createdAt":"2024-01-02T03:04:05Z",)"
      R"("pinnedAt":"","card":{"z":[1,{"y":null}],"a":"b"},"embeds":[{"url":"x"},4],)"
      R"("tallied":["p","q"],"run":{"id":"r","user":"u"},"replyTo":{},"threadParentId":"t"})");
  EXPECT_EQ(m.created_at, k20240102);
  EXPECT_EQ(m.pinned_at, 0);  // given, though no time: the epoch rather than absent
  EXPECT_EQ(json::dump(*m.card), R"({"z":[1,{"y":null}],"a":"b"})");
  EXPECT_EQ(json::dump(json::to_value(*m.embeds)), R"([{"url":"x"},4])");
  EXPECT_EQ(m.tallied, (std::vector<std::string>{"p", "q"}));
  EXPECT_EQ(m.run, (MessageRun{"r", "u", std::nullopt, std::nullopt}));
  EXPECT_EQ(m.reply_to, ReplySnapshot{});
  EXPECT_EQ(m.thread_parent_id, "t");

  const auto absent = converted(R"({"pinnedAt":null,"tallied":null,"embeds":null})");
  EXPECT_FALSE(absent.pinned_at || absent.embeds || absent.card || absent.run);
  EXPECT_TRUE(absent.tallied.empty());
}

TEST(MessageConversion, NestedRecordsCarryOver) {
  const auto m = converted(
      R"({"call":{"status":"ended","callerId":"u","endedAt":"later","durationSeconds":4},)"
      R"("reactions":[{},{"emoji":"e","userId":"u","authorNickname":null}],)"
      R"("threadReplies":[{"id":"t","createdAt":"2024-01-02T03:04:05Z","reactions":[{"emoji":"x"}]}],)"
      R"("attachments":[["a","u"]],"replyTo":["m0","earlier"]})");
  EXPECT_EQ(m.call, (CallEventInfo{CallStatus::ended, "u", 0, 0, 4}));
  EXPECT_EQ(m.reactions, (std::vector<Reaction>{{"", "", std::nullopt}, {"e", "u", std::nullopt}}));
  ASSERT_EQ(m.thread_replies.size(), 1u);
  EXPECT_EQ(m.thread_replies[0].created_at, k20240102);
  EXPECT_EQ(m.thread_replies[0].content, "");
  EXPECT_EQ(m.thread_replies[0].reactions, (std::vector<Reaction>{{"x", "", std::nullopt}}));
  EXPECT_EQ(m.attachments, (std::vector<Attachment>{file("a", "u")}));
  EXPECT_EQ(m.reply_to, (ReplySnapshot{"m0", "earlier", std::nullopt, std::nullopt, {}}));
}

TEST(MessageConversion, WhatTheAnswerTookButTheClientRefuses) {
  const std::string one_of = "expected one of `ongoing`, `ended`, `missed`";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"run":{"id":"r"}})", "missing field `user`"},
      {R"({"run":7})", "invalid type: integer `7`, expected struct MessageRun"},
      {R"({"run":["r"]})", "invalid length 1, expected struct MessageRun with 4 elements"},
      {R"({"call":{}})", "unknown variant ``, " + one_of},
      {R"({"call":{"status":"busy"}})", "unknown variant `busy`, " + one_of},
      {R"({"call":{"status":"Ended"}})", "unknown variant `Ended`, " + one_of},
  };
  for (const auto& [answer, failure] : cases) {
    EXPECT_EQ(shape_outcome(convert(answer)), kShape + failure) << answer;
  }
}

TEST(MessageConversion, ListsConvertWholeOrNotAtAll) {
  const auto list = [](const std::string& text) {
    const auto read = json::from_text<std::vector<api::Message>>(text);
    EXPECT_TRUE(read) << text;
    return to_core(read.value_or(std::vector<api::Message>{}));
  };
  const auto empty = list("[]");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());

  const auto two = list(R"([{"id":"a"},{"id":"b","type":1}])");
  ASSERT_TRUE(two);
  ASSERT_EQ(two->size(), 2u);
  EXPECT_EQ((*two)[0].id, "a");
  EXPECT_EQ((*two)[1].type, MessageKind::call);

  EXPECT_EQ(shape_outcome(list(R"([{"id":"a"},{"id":"b","run":{"id":"r"}}])")),
            kShape + "missing field `user`");
}

TEST(ThreadReplyConversion, AnEditedReplyCarriesOver) {
  const auto convert_reply = [](const std::string& answer) {
    const auto read = json::from_text<api::ThreadReply>(answer);
    EXPECT_TRUE(read) << answer;
    return to_core(read.value_or(api::ThreadReply{}));
  };
  const auto bare = convert_reply(R"({"id":"t"})");
  ASSERT_TRUE(bare) << shape_outcome(bare);
  ThreadReply expected;
  expected.id = "t";
  EXPECT_EQ(*bare, expected);

  const auto full = convert_reply(
      R"(["t","c","u","Nick",null,"2024-01-02T03:04:05Z",true,[],[{"emoji":"e"}],7,[1,"x"],"never"])");
  ASSERT_TRUE(full) << shape_outcome(full);
  EXPECT_EQ(full->created_at, k20240102);
  EXPECT_TRUE(full->is_edited);
  EXPECT_EQ(full->author_nickname, "Nick");
  EXPECT_EQ(full->reactions, (std::vector<Reaction>{{"e", "", std::nullopt}}));
  EXPECT_EQ(full->card, json::Value(7));
  EXPECT_EQ(json::dump(json::to_value(*full->embeds)), R"([1,"x"])");
  EXPECT_EQ(full->pinned_at, 0);
}

}  // namespace
}  // namespace tivak::core
