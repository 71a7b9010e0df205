#include <gtest/gtest.h>

#include "core/state/state.hpp"

namespace tivak::core {
namespace {

DmConversationDto pair(std::string channel, std::string other,
                       std::optional<Timestamp> at = std::nullopt) {
  DmConversationDto dto;
  dto.channel_id = std::move(channel);
  dto.other_user_id = std::move(other);
  dto.last_message_at = at;
  return dto;
}

std::vector<std::string> channels(const State& state) {
  std::vector<std::string> out;
  for (const auto& c : state.conversations.list)
    out.push_back(c.channel_id);
  return out;
}

TEST(ConversationFromDto, KindDecidesWhoIsKept) {
  auto group = pair("g", "stray");
  group.kind = DmKind::group;
  group.members = std::vector<DmMemberDto>{{"a", {}, {}, {}, 0, kPresenceOnline},
                                           {"b", {}, {}, {}, 0, kPresenceOnline}};
  const auto from_group = Conversation::from_dto(group);
  EXPECT_FALSE(from_group.other_user_id);
  EXPECT_EQ(from_group.member_ids, (std::vector<std::string>{"a", "b"}));

  auto with_members = group;
  with_members.kind = DmKind::pair;
  const auto from_pair = Conversation::from_dto(with_members);
  EXPECT_EQ(from_pair.other_user_id, "stray");
  EXPECT_TRUE(from_pair.member_ids.empty());
}

TEST(StateLearnConversation, NewGoesFirstHeldKeepsItsPlace) {
  State state;
  state.learn_conversation(pair("c1", "u1", 5'000), false, 0);
  state.learn_conversation(pair("c2", "u2", 1'000), false, 0);
  EXPECT_EQ(channels(state),
            (std::vector<std::string>{"c2", "c1"}));  // new: first, whatever its time
  auto renamed = pair("c1", "u1", 9'000'000);
  renamed.name = "renamed";
  state.changes.clear();
  state.learn_conversation(renamed, false, 0);
  EXPECT_EQ(channels(state), (std::vector<std::string>{"c2", "c1"}));  // only a touch re-sorts
  EXPECT_EQ(state.conversations.list[1].name, "renamed");
  EXPECT_EQ(state.changes, std::vector<Change>{Change::plain(ChangeKind::dms)});

  state.touch_conversation("c1", 9'000'000);
  EXPECT_EQ(channels(state), (std::vector<std::string>{"c1", "c2"}));
  state.changes.clear();
  state.touch_conversation("unknown", 1);
  EXPECT_TRUE(state.changes.empty());
}

TEST(StateLearnConversation, LiveStampsToldPresenceAndAnswersRespectIt) {
  State state;
  auto live = pair("c", "a");
  live.other_presence = kPresenceDnd;
  live.members = std::vector<DmMemberDto>{{"b", {}, {}, {}, 0, kPresenceUnknown}};
  state.learn_conversation(live, true, 100);
  EXPECT_EQ(state.profiles.presence_stamps.at("a"), 100);
  EXPECT_FALSE(state.profiles.presence_stamps.contains("b"));

  auto answer = pair("c", "a");
  answer.other_presence = kPresenceOffline;
  state.learn_conversation(answer, false, 100);
  EXPECT_EQ(state.profiles.find("a")->presence, kPresenceDnd);
  state.learn_conversation(answer, false, 101);
  EXPECT_EQ(state.profiles.find("a")->presence, kPresenceOffline);
}

TEST(ConversationsSort, WholeMillisecondsNewestFirstStable) {
  std::vector<Conversation> list(5);
  list[0].channel_id = "none";
  list[1].channel_id = "early";
  list[1].last_message_at = -1;  // before 1970: a millisecond below 0
  list[2].channel_id = "a";
  list[2].last_message_at = 2'000'100;
  list[3].channel_id = "b";
  list[3].last_message_at = 2'000'900;  // the same millisecond as "a"
  list[4].channel_id = "tiny";
  list[4].last_message_at = 999;  // within the first millisecond: ties with none
  Conversations::sort(list);
  std::vector<std::string> order;
  for (const auto& c : list)
    order.push_back(c.channel_id);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "none", "tiny", "early"}));
}

TEST(StateDropConversation, ForgetsTheChannelAndLeavesItOnlyAtHome) {
  State state;
  state.learn_conversation(pair("c", "u"), false, 0);
  state.conversations.send_unavailable.insert("c");
  state.messages.put_channel("c", {});
  state.unread.set("c", 3);
  state.nav.active_channel_id = "c";
  state.nav.active_server_id = "s";
  state.changes.clear();

  EXPECT_FALSE(state.drop_conversation("c"));  // a server is active: the navigation stays
  EXPECT_EQ(state.nav.active_channel_id, "c");
  EXPECT_TRUE(state.conversations.list.empty());
  EXPECT_TRUE(state.conversations.send_unavailable.empty());
  EXPECT_FALSE(state.messages.channel("c"));
  EXPECT_EQ(state.changes,
            (std::vector<Change>{Change::plain(ChangeKind::unread), Change::plain(ChangeKind::dms),
                                 Change::about(ChangeKind::messages, "c")}));

  state.nav.active_server_id.reset();
  state.nav.active_dm_recipient = "u";
  state.changes.clear();
  EXPECT_TRUE(state.drop_conversation("c"));
  EXPECT_FALSE(state.nav.active_channel_id);
  EXPECT_FALSE(state.nav.active_dm_recipient);
  EXPECT_EQ(state.changes.front(), Change::plain(ChangeKind::nav));
}

TEST(StateIsViewing, FocusActiveChannelOrQuickChat) {
  State state;
  state.nav.active_channel_id = "c";
  EXPECT_FALSE(state.is_viewing("c"));  // not focused
  state.app.focused = true;
  EXPECT_TRUE(state.is_viewing("c"));
  EXPECT_FALSE(state.is_viewing("d"));
  state.learn_conversation(pair("d", "u"), false, 0);
  state.learn_conversation(pair("e", "u"), false, 0);  // first for "u" now
  state.app.quick_chat = QuickChat{1, "u"};
  EXPECT_TRUE(state.is_viewing("e"));
  EXPECT_FALSE(state.is_viewing("d"));
}

}  // namespace
}  // namespace tivak::core
