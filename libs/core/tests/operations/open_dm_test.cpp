#include <string>
#include <vector>

#include "core/operations/history.hpp"
#include "core/operations/open_dm.hpp"
#include "core/state/message_tail.hpp"
#include "operations/ops_fixture.hpp"

namespace tivak::core {
namespace {

using testing::OpsTest;

ChatMessage message(std::string id, std::int64_t at_ms, std::string author) {
  ChatMessage m;
  m.id = std::move(id);
  m.channel_id = "dm";
  m.author_id = std::move(author);
  m.author_nickname = "nick-" + m.author_id;
  m.created_at = at_ms * 1000;
  return m;
}

InboxNotice mention(std::string id, std::string channel) {
  InboxNotice notice;
  notice.id = std::move(id);
  notice.kind =
      MentionNotice{std::move(channel), std::nullopt, "Text", std::nullopt, "m", {}, {}, {}, ""};
  return notice;
}

State with_dm() {
  State state;
  state.conversations.list.push_back(
      Conversation{"dm", "bo", std::nullopt, DmKind::pair, {}, std::nullopt});
  state.profiles.put(
      KnownPerson::make("bo", "Bo", std::nullopt, std::nullopt, std::nullopt, std::nullopt));
  state.nav.active_server_id = "s";
  state.channels.open.push_back(ChannelRecord{});
  return state;
}

class OpenDmTest : public OpsTest {
 protected:
  void open(std::string channel) {
    Client c = client();
    run([c, channel]() mutable { return open_dm(c, std::move(channel)); });
  }
  std::vector<std::string> held(const std::string& channel) {
    return on_actor([channel](Actor&, State& state) {
      std::vector<std::string> ids;
      if (const auto* list = state.messages.channel(channel)) {
        for (const auto& m : *list)
          ids.push_back(m->id);
      }
      return ids;
    });
  }
};

TEST_F(OpenDmTest, FirstOpenLoadsTheNewestPageThenMarksRead) {
  State state = with_dm();
  state.unread.counts["dm"] = 4;
  start(std::move(state));
  rest->messages["dm"] = std::vector<ChatMessage>{message("3", 30, "bo"), message("2", 20, "me"),
                                                  message("1", 10, "bo")};
  open("dm");
  EXPECT_EQ(rest->calls(), (std::vector<std::string>{"messages dm"}));
  EXPECT_EQ(held("dm"), (std::vector<std::string>{"1", "2", "3"}));
  const auto changes = this->changes();
  EXPECT_EQ(count(changes, Change::plain(ChangeKind::nav)), 1u);
  EXPECT_EQ(count(changes, Change::about(ChangeKind::messages, "dm")), 1u);
  EXPECT_EQ(count(changes, Change::plain(ChangeKind::unread)), 1u);
  EXPECT_EQ(count(changes, Change::about(ChangeKind::profile, "me")), 1u);
  on_actor([](Actor&, State& state) {
    EXPECT_EQ(state.nav.active_channel_id, "dm");
    EXPECT_FALSE(state.nav.active_server_id);
    EXPECT_EQ(state.nav.active_dm_recipient, "Bo");
    EXPECT_TRUE(state.channels.open.empty());
    EXPECT_FALSE(state.messages.loading);
    EXPECT_TRUE(state.messages.jump_flag);
    EXPECT_FALSE(state.unread.counts.contains("dm"));
    EXPECT_EQ(state.messages.validated_at.at("dm"), 1'700'000'000'000);
  });
}

TEST_F(OpenDmTest, ReopeningTheOpenDmOnlyReadsIt) {
  State state = with_dm();
  state.nav.active_server_id.reset();
  state.nav.active_channel_id = "dm";
  state.unread.counts["dm"] = 0;
  state.inbox.notifications = {mention("n1", "dm"), mention("n2", "other"), mention("n3", "dm")};
  state.inbox.notifications[2].read_at = 5;
  start(std::move(state));
  open("dm");
  EXPECT_EQ(rest->count("messages dm"), 0u);
  const auto changes = this->changes();
  EXPECT_EQ(changes, (std::vector<Change>{Change::plain(ChangeKind::inbox)}));
  on_actor([](Actor&, State& state) {
    EXPECT_TRUE(state.unread.counts.contains("dm"));  // a zero count is not marked read
    EXPECT_EQ(state.inbox.notifications[0].read_at, 1'700'000'000'000'000);
    EXPECT_FALSE(state.inbox.notifications[1].read_at);
    EXPECT_EQ(state.inbox.notifications[2].read_at, 5);
    state.unread.counts["dm"] = 2;
  });
  open("dm");
  on_actor([](Actor&, State& state) { EXPECT_FALSE(state.unread.counts.contains("dm")); });
}

TEST_F(OpenDmTest, HeldHistoryIsReadAtOnceAndRefreshed) {
  State state = with_dm();
  store_trimmed(state.messages, "dm", {share(message("1", 10, "bo"))});
  state.messages.validated_at["dm"] = 1;
  state.unread.counts["dm"] = 1;
  start(std::move(state));
  rest->messages["dm"] = std::vector<ChatMessage>{message("2", 20, "bo"), message("1", 10, "bo")};
  open("dm");
  EXPECT_EQ(rest->count("messages dm"), 1u);
  EXPECT_EQ(held("dm"), (std::vector<std::string>{"1", "2"}));
  on_actor([](Actor&, State& state) {
    EXPECT_FALSE(state.messages.loading);
    EXPECT_FALSE(state.messages.jump_flag);
  });
}

TEST_F(OpenDmTest, AFailedFetchStillClearsTheLoadingFlagAndReads) {
  State state = with_dm();
  state.unread.counts["dm"] = 1;
  start(std::move(state));  // no answer scripted: the fetch answers unsupported
  open("dm");
  const auto changes = this->changes();
  EXPECT_EQ(count(changes, Change::about(ChangeKind::messages, "dm")), 1u);
  on_actor([](Actor&, State& state) {
    EXPECT_FALSE(state.messages.loading);
    EXPECT_FALSE(state.unread.counts.contains("dm"));
    EXPECT_FALSE(state.messages.cache.contains("dm"));
  });
}

TEST_F(OpenDmTest, RecipientNeedsTheConversationItsOtherMemberAndTheirName) {
  State state = with_dm();
  state.conversations.list.push_back(
      Conversation{"no-other", std::nullopt, std::nullopt, DmKind::group, {}, std::nullopt});
  state.conversations.list.push_back(
      Conversation{"unknown", "ghost", std::nullopt, DmKind::pair, {}, std::nullopt});
  state.conversations.list.push_back(
      Conversation{"nameless", "anon", std::nullopt, DmKind::pair, {}, std::nullopt});
  state.profiles.put(KnownPerson::make("anon", std::nullopt, std::nullopt, std::nullopt,
                                       std::nullopt, std::nullopt));
  start(std::move(state));
  for (const char* channel : {"no-entry", "no-other", "unknown", "nameless"}) {
    SCOPED_TRACE(channel);
    open(channel);
    on_actor([](Actor&, State& state) { EXPECT_FALSE(state.nav.active_dm_recipient); });
  }
}

TEST_F(OpenDmTest, APageForAChannelNoLongerOpenIsDropped) {
  State state = with_dm();
  state.nav.active_channel_id = "elsewhere";
  state.messages.loading = true;
  start(std::move(state));
  Client c = client();
  HistoryPage page{{message("1", 10, "bo")}, 5};
  run([c, page]() mutable { return apply_history(c, "dm", std::move(page), true); });
  EXPECT_TRUE(changes().empty());
  on_actor([](Actor&, State& state) {
    EXPECT_TRUE(state.messages.loading);
    EXPECT_FALSE(state.messages.cache.contains("dm"));
  });
}

}  // namespace
}  // namespace tivak::core
