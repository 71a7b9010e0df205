#include <fmt/format.h>

#include "apply/apply_fixture.hpp"

namespace tivak::core {
namespace {

using namespace testing;

const std::string kMessages = "messages:" + std::string(kChannel);

class MessageChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    auto parent = message_in(kChannel, uuid(1), std::string(kAda), 100);
    parent.content = "first";
    parent.is_edited = true;
    parent.card = base::json::Value::object();
    ThreadReply reply;
    reply.id = uuid(11);
    reply.content = "in thread";
    parent.thread_replies.push_back(reply);
    auto answer = message_in(kChannel, uuid(2), std::string(kBob), 200);
    answer.reply_to = ReplySnapshot{uuid(1), "first", std::nullopt, std::nullopt, {}};
    bench.hold_history(kChannel, {parent, answer});
  }
  const ChatMessage& at(std::size_t i) { return *(*bench.state().messages.channel(kChannel))[i]; }
  std::string ids(std::string_view extra = "") {
    return fmt::format(R"("channel":"{}"{})", kChannel, extra);
  }

  EventBench bench;
};

TEST_F(MessageChanges, EditReplacesTextFilesAndCardButKeepsTheEditedMark) {
  const MessageList before = *bench.state().messages.channel(kChannel);
  bench.apply("message.edit", fmt::format(R"({{"id":"{}",{},"edited":null}})", uuid(1), ids()));
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{kMessages});
  EXPECT_EQ(at(0).content, "");
  EXPECT_TRUE(at(0).is_edited) << "an edit without the flag keeps the mark";
  EXPECT_FALSE(at(0).card) << "an edit without a card takes it away";
  EXPECT_EQ(before[0]->content, "first") << "a reader's copy is never changed";

  bench.apply("message.edit",
              fmt::format(R"({{"id":"{}",{},"parent":"{}","text":"fixed","edited":5}})", uuid(11),
                          ids(), uuid(1)));
  EXPECT_EQ(at(0).thread_replies[0].content, "fixed");
  EXPECT_TRUE(at(0).thread_replies[0].is_edited);
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{kMessages});
}

TEST_F(MessageChanges, EditOfWhatIsNotHeldRecordsNothing) {
  bench.apply("message.edit", fmt::format(R"({{"id":"{}",{}}})", uuid(9), ids()));
  bench.apply("message.edit",
              fmt::format(R"({{"id":"{}","channel":"{}"}})", uuid(1), kOtherChannel));
  bench.apply("message.edit",
              fmt::format(R"({{"id":"{}",{},"parent":"{}"}})", uuid(99), ids(), uuid(1)));
  EXPECT_TRUE(bench.changes().empty());
}

TEST_F(MessageChanges, CallEditKeepsWhenTheCallStarted) {
  const auto call = [&](std::string_view state) {
    return fmt::format(R"({{"id":"{}",{},"call":{{"state":"{}","caller":"{}","seconds":42}}}})",
                       uuid(1), ids(), state, kMe);
  };
  bench.apply("message.edit", call("ongoing"));
  ASSERT_TRUE(at(0).call);
  EXPECT_EQ(at(0).call->started_at, 100) << "a first call edit starts at the message";
  EXPECT_EQ(at(0).call->status, CallStatus::ongoing);
  make_mut((*bench.state().messages.cache.find(kChannel))[0]).call->started_at = 150;
  bench.apply("message.edit", call("ended"));
  EXPECT_EQ(at(0).call->started_at, 150);
  EXPECT_EQ(at(0).call->status, CallStatus::ended);
  EXPECT_EQ(at(0).call->duration_seconds, 42u);
  EXPECT_TRUE(at(0).card) << "a call edit keeps the card";
}

TEST_F(MessageChanges, MissedCallCountsAndToastsUnlessOwnOrSeen) {
  bench.know_person(kAda, "Ada", "https://media.example/ada.png");
  const auto missed = [&](std::string_view channel, std::string_view caller) {
    return fmt::format(R"({{"id":"{}","channel":"{}","call":{{"state":"missed","caller":"{}"}}}})",
                       uuid(5), channel, caller);
  };
  // Not held: the count and the toast still come.
  bench.apply("message.edit", missed(kOtherChannel, kAda));
  EXPECT_EQ(bench.state().unread.counts.at(std::string(kOtherChannel)), 1u);
  auto toasts = bench.toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].kind, static_cast<std::uint8_t>(ToastKind::missed_call));
  EXPECT_EQ(toasts[0].author, "Ada");
  EXPECT_EQ(toasts[0].icon, "https://media.example/ada.png");
  EXPECT_EQ(toasts[0].channel, kOtherChannel);

  bench.apply("message.edit", missed(kChannel, kMe));
  bench.look_at(kOtherChannel);
  bench.apply("message.edit", missed(kOtherChannel, kAda));
  EXPECT_TRUE(bench.toasts().empty());
  EXPECT_EQ(bench.state().unread.counts.at(std::string(kOtherChannel)), 1u);
  EXPECT_FALSE(bench.state().unread.counts.contains(kChannel));
}

TEST_F(MessageChanges, EmbedsPinsAndReactionsFindTheirTarget) {
  bench.apply(
      "message.embeds",
      fmt::format(R"({{"id":"{}",{},"embeds":[{{"url":"https://a.example","host":"a.example"}}]}})",
                  uuid(11), ids(fmt::format(R"(,"parent":"{}")", uuid(1)))));
  ASSERT_TRUE(at(0).thread_replies[0].embeds);
  EXPECT_EQ(at(0).thread_replies[0].embeds->size(), 1u);
  EXPECT_FALSE(at(0).embeds);

  bench.apply("message.pin", fmt::format(R"({{"id":"{}",{},"pinned":77}})", uuid(2), ids()));
  EXPECT_EQ(at(1).pinned_at, 77);
  bench.apply("message.pin", fmt::format(R"({{"id":"{}",{}}})", uuid(2), ids()));
  EXPECT_FALSE(at(1).pinned_at);
  bench.changes();
  bench.apply("message.pin", fmt::format(R"({{"id":"{}",{},"pinned":1}})", uuid(9), ids()));
  EXPECT_TRUE(bench.changes().empty()) << "an unknown message pins nothing";

  const auto react = [&](std::string_view emoji, std::string_view user, bool on) {
    bench.apply("reaction", fmt::format(R"({{"message":"{}",{},"emoji":"{}","user":"{}","on":{}}})",
                                        uuid(2), ids(), emoji, user, on));
  };
  react("+1", kAda, true);
  react("x", kBob, true);
  react("+1", kAda, true);
  ASSERT_EQ(at(1).reactions.size(), 2u);
  EXPECT_EQ(at(1).reactions[1].emoji, "+1") << "a repeated reaction moves to the end";
  react("+1", kAda, false);
  ASSERT_EQ(at(1).reactions.size(), 1u);
  react("+1", kAda, false);
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{kMessages})
      << "a found target records once, also when nothing changed";
}

TEST_F(MessageChanges, GoneMessageTakesItsQuotesAlong) {
  bench.apply("message.gone", fmt::format(R"({{"id":"{}",{}}})", uuid(1), ids()));
  ASSERT_EQ(bench.state().messages.channel(kChannel)->size(), 1u);
  EXPECT_FALSE(at(0).reply_to);
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{kMessages});

  bench.apply("message.gone", fmt::format(R"({{"id":"{}",{}}})", uuid(9), ids()));
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{kMessages}) << "a held channel records";
  bench.apply("message.gone",
              fmt::format(R"({{"id":"{}","channel":"{}"}})", uuid(9), kOtherChannel));
  EXPECT_TRUE(bench.changes().empty());
}

TEST_F(MessageChanges, GoneThreadReplyLeavesItsParent) {
  bench.apply("message.gone",
              fmt::format(R"({{"id":"{}",{},"parent":"{}"}})", uuid(11), ids(), uuid(1)));
  EXPECT_TRUE(at(0).thread_replies.empty());
  EXPECT_EQ(bench.state().messages.channel(kChannel)->size(), 2u);
  // A pending equal change is not added twice.
  bench.apply("message.gone",
              fmt::format(R"({{"id":"{}",{},"parent":"{}"}})", uuid(11), ids(), uuid(1)));
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{kMessages});
}

}  // namespace
}  // namespace tivak::core
