#include "core/records/chat_message.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tivak::core {
namespace {

namespace json = base::json;

// Both writers must give the same text: the value the headless answers hold, and the
// compact text written directly.
template <class T>
std::string written(const T& record) {
  const std::string text = json::dump(json::to_value(record));
  EXPECT_EQ(json::to_text(record), text);
  return text;
}

std::vector<std::string> keys_of(const json::Value& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items())
    keys.push_back(key);
  return keys;
}

ChatMessage plain_message() {
  ChatMessage m;
  m.id = "m1";
  m.content = "hello";
  m.channel_id = "c1";
  m.author_id = "u1";
  return m;
}

const std::vector<std::string> kAlwaysWritten = {"id",
                                                 "content",
                                                 "type",
                                                 "call",
                                                 "attachments",
                                                 "channelId",
                                                 "authorId",
                                                 "authorNickname",
                                                 "authorAvatarUrl",
                                                 "importedAuthorName",
                                                 "createdAt",
                                                 "isEdited",
                                                 "serverId",
                                                 "replyToMessageId",
                                                 "replyTo",
                                                 "threadReplies",
                                                 "reactions",
                                                 "card",
                                                 "run",
                                                 "embeds",
                                                 "tallied",
                                                 "pinnedAt",
                                                 "threadParentId"};

TEST(ChatMessageWritten, PlainMessageHasExactlyTheTwentyThreeKeys) {
  EXPECT_EQ(written(plain_message()),
            R"({"id":"m1","content":"hello","type":0,"call":null,"attachments":[],)"
            R"("channelId":"c1","authorId":"u1","authorNickname":null,"authorAvatarUrl":null,)"
            R"("importedAuthorName":null,"createdAt":"1970-01-01T00:00:00.000000Z",)"
            R"("isEdited":false,"serverId":null,"replyToMessageId":null,"replyTo":null,)"
            R"("threadReplies":[],"reactions":[],"card":null,"run":null,"embeds":null,)"
            R"("tallied":[],"pinnedAt":null,"threadParentId":null})");
  EXPECT_EQ(keys_of(json::to_value(plain_message())), kAlwaysWritten);
}

TEST(ChatMessageWritten, ListsAreArraysInTheirOrder) {
  EXPECT_EQ(written(std::vector<ChatMessage>{}), "[]");
  ChatMessage second = plain_message();
  second.id = "m2";
  second.pending = true;
  const std::vector<ChatMessage> pins = {plain_message(), second};
  EXPECT_EQ(written(pins), "[" + written(pins[0]) + "," + written(pins[1]) + "]");
}

TEST(ChatMessageWritten, ClientFlagsFollowOnlyWhenSet) {
  struct Case {
    const char* name;
    void (*set)(ChatMessage&);
    std::vector<std::string> extra;
  };
  const std::vector<Case> cases = {
      {"aside and pending",
       [](ChatMessage& m) {
         m.aside = true;
         m.pending = true;
       },
       {"aside", "pending"}},
      {"failed with a send id",
       [](ChatMessage& m) {
         m.failed = true;
         m.send_id = "s1";
       },
       {"failed", "sendId"}},
      {"all five",
       [](ChatMessage& m) {
         m.aside = true;
         m.form = json::Value::object({{"title", "T"}});
         m.pending = true;
         m.failed = true;
         m.send_id = "s1";
       },
       {"aside", "form", "pending", "failed", "sendId"}},
  };
  for (const auto& c : cases) {
    ChatMessage m = plain_message();
    c.set(m);
    auto want = kAlwaysWritten;
    want.insert(want.end(), c.extra.begin(), c.extra.end());
    const json::Value value = json::to_value(m);
    EXPECT_EQ(keys_of(value), want) << c.name;
    for (const auto& key : c.extra) {
      if (key == "aside" || key == "pending" || key == "failed") {
        EXPECT_EQ(value[key], true) << c.name << " " << key;
      }
    }
  }
  ChatMessage m = plain_message();
  m.aside = true;
  m.pending = true;
  const std::string text = written(m);
  EXPECT_NE(text.find(R"("threadParentId":null,"aside":true,"pending":true})"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("failed"), std::string::npos);
}

TEST(ChatMessageWritten, KindsCallAndTimes) {
  ChatMessage m = plain_message();
  const std::vector<std::pair<MessageKind, int>> kinds = {{MessageKind::normal, 0},
                                                          {MessageKind::call, 1},
                                                          {MessageKind::join, 2},
                                                          {MessageKind::unknown, -1}};
  for (const auto& [kind, number] : kinds) {
    m.type = kind;
    EXPECT_EQ(json::to_value(m)["type"], number);
  }

  m.type = MessageKind::call;
  m.call.emplace();
  m.call->caller_id = "u2";
  m.created_at = -1;
  m.pinned_at = 1'500'000;
  const json::Value value = json::to_value(m);
  EXPECT_EQ(json::dump(value["call"]),
            R"({"status":"ongoing","callerId":"u2","startedAt":"1970-01-01T00:00:00.000000Z",)"
            R"("endedAt":null,"durationSeconds":null})");
  EXPECT_EQ(value["createdAt"], "1969-12-31T23:59:59.999999Z");
  EXPECT_EQ(value["pinnedAt"], "1970-01-01T00:00:01.500000Z");

  m.call->status = CallStatus::missed;
  m.call->started_at = 1'000'000;
  m.call->ended_at = 2'000'000;
  m.call->duration_seconds = 1;
  m.created_at = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(written(*m.call),
            R"({"status":"missed","callerId":"u2","startedAt":"1970-01-01T00:00:01.000000Z",)"
            R"("endedAt":"1970-01-01T00:00:02.000000Z","durationSeconds":1})");
  EXPECT_EQ(json::to_value(m)["createdAt"], "1970-01-01T00:00:00.000000Z");
}

TEST(ChatMessageWritten, NestedRecordsInTheirKeyOrder) {
  ChatMessage m = plain_message();
  Attachment file;
  file.id = "a1";
  file.url = "https://files/a1";
  m.reply_to.emplace();
  m.reply_to->id = "r";
  m.reply_to->content = "earlier";
  m.reply_to->attachments = {file};
  ThreadReply reply;
  reply.id = "t1";
  reply.content = "re";
  reply.author_id = "u3";
  reply.reactions = {{":wave:", "u4", std::nullopt}};
  m.thread_replies = {reply};
  m.reactions = {{"👍", "u5", "Five"}};
  m.run = MessageRun{"run1", "u6", std::nullopt, "roll"};

  const json::Value value = json::to_value(m);
  EXPECT_EQ(json::dump(value["replyTo"]),
            R"({"id":"r","content":"earlier","authorNickname":null,"authorId":null,)"
            R"("attachments":[{"id":"a1","url":"https://files/a1","fileName":null,)"
            R"("contentType":null,"sizeMb":null,"width":null,"height":null,"expiresAt":null}]})");
  EXPECT_EQ(
      json::dump(value["threadReplies"]),
      R"([{"id":"t1","content":"re","authorId":"u3","authorNickname":null,)"
      R"("authorAvatarUrl":null,"createdAt":"1970-01-01T00:00:00.000000Z","isEdited":false,)"
      R"("attachments":[],"reactions":[{"emoji":":wave:","userId":"u4","authorNickname":null}],)"
      R"("card":null,"embeds":null,"pinnedAt":null}])");
  EXPECT_EQ(json::dump(value["reactions"]),
            R"([{"emoji":"👍","userId":"u5","authorNickname":"Five"}])");
  EXPECT_EQ(json::dump(value["run"]), R"({"id":"run1","user":"u6","name":null,"command":"roll"})");
}

TEST(ChatMessageWritten, StoredValuesComeBackAsReceived) {
  const std::string card_text =
      R"({"zeta":1,"blocks":[{"type":"text","text":"hi","x-unknown":{"deep":[1,2.5,null]}}],"color":"#fff"})";
  ChatMessage m = plain_message();
  m.card = json::parse(card_text).value();
  m.embeds = std::vector<json::Value>{json::parse(R"({"url":"https://a","b":1})").value(), 7};
  m.tallied = {"x", "y"};
  const json::Value value = json::to_value(m);
  EXPECT_EQ(json::dump(value["card"]), card_text);
  EXPECT_EQ(json::dump(value["embeds"]), R"([{"url":"https://a","b":1},7])");
  EXPECT_EQ(json::dump(value["tallied"]), R"(["x","y"])");
}

TEST(ChatMessageWritten, FloatsNotFiniteAreNull) {
  Attachment file;
  file.id = "a";
  file.url = "u";
  const std::vector<std::pair<double, std::string>> cases = {
      {std::nan(""), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
      {0.1, "0.1"},
      {2.0, "2.0"},
  };
  for (const auto& [size, want] : cases) {
    file.size_mb = size;
    const std::string text = written(file);
    EXPECT_NE(text.find(R"("sizeMb":)" + want + ","), std::string::npos) << text;
  }
  file.size_mb.reset();
  file.width = 640;
  EXPECT_EQ(written(file),
            R"({"id":"a","url":"u","fileName":null,"contentType":null,"sizeMb":null,)"
            R"("width":640,"height":null,"expiresAt":null})");
}

}  // namespace
}  // namespace tivak::core
