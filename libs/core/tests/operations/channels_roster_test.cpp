#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/operations/history_readiness.hpp"
#include "core/state/channel_removal.hpp"
#include "core/state/message_tail.hpp"
#include "core/state/state.hpp"
#include "core/state/voice_roster_merge.hpp"

namespace tivak::core {
namespace {

ChannelRecord channel(std::string id, std::string server = "s") {
  ChannelRecord c;
  c.id = std::move(id);
  c.name = c.id;
  c.server_id = std::move(server);
  return c;
}

std::vector<std::string> ids(const std::vector<ChannelRecord>& list) {
  std::vector<std::string> out;
  for (const auto& c : list)
    out.push_back(c.id);
  return out;
}

bool has(const std::vector<Change>& changes, const Change& change) {
  return std::find(changes.begin(), changes.end(), change) != changes.end();
}

class ReplaceChannels : public ::testing::Test {
 protected:
  ReplaceChannels() {
    state.channels.by_server["s"] = {channel("a"), channel("b")};
    state.channels.server_map = {{"a", "s"}, {"b", "s"}};
  }
  ReplacedChannels replace(std::vector<ChannelRecord> fetched, std::int64_t started) {
    return replace_server_channels(state, "s", std::move(fetched), started, 5000);
  }
  State state;
};

TEST_F(ReplaceChannels, ChannelsAnnouncedAfterTheFetchBeganStay) {
  state.channels.learned_at["b"] = 1000;
  const auto result = replace({channel("a")}, 1000);
  EXPECT_EQ(ids(result.kept), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(state.channels.server_map.contains("b"));
  EXPECT_FALSE(state.channels.gone_at.contains("b"));
  state.channels.learned_at["b"] = 999;
  replace({channel("a")}, 1000);
  EXPECT_FALSE(state.channels.server_map.contains("b"));
  EXPECT_EQ(state.channels.gone_at.at("b"), 5000);
}

TEST_F(ReplaceChannels, RemovalsAfterTheFetchBeganStayRemovedEarlierOnesComeBack) {
  state.channels.gone_at["late"] = 2000;
  state.channels.gone_at["early"] = 500;
  const auto result =
      replace({channel("a"), channel("b"), channel("late"), channel("early")}, 1000);
  EXPECT_EQ(ids(result.kept), (std::vector<std::string>{"a", "b", "early"}));
  EXPECT_EQ(ids(state.channels.by_server["s"]), (std::vector<std::string>{"a", "b", "early"}));
  EXPECT_EQ(state.channels.gone_at.at("late"), 2000);
  EXPECT_FALSE(state.channels.gone_at.contains("early"));
  EXPECT_EQ(state.channels.server_map.at("early"), "s");
}

TEST_F(ReplaceChannels, TheOpenChannelMissingReopensTheServerOnce) {
  state.nav.active_server_id = "s";
  state.nav.active_channel_id = "b";
  state.channels.open = state.channels.by_server["s"];
  state.unread.counts["b"] = 3;
  state.channels.layouts["s"] = {
      LayoutNode{LayoutNode::Channel{"b"}},
      LayoutNode{LayoutNode::Section{"sec", "", {{"channel", "b"}, {"channel", "a"}}}}};
  state.settings.last_text_channels["s"] = "b";
  state.channels.last_by_server["s"] = "b";
  const auto result = replace({channel("a")}, 1000);
  EXPECT_EQ(result.places, (std::vector<std::optional<std::string>>{std::string("s")}));
  EXPECT_FALSE(state.nav.active_channel_id);
  EXPECT_EQ(ids(state.channels.open), (std::vector<std::string>{"a"}));
  const auto& layout = state.channels.layouts["s"];
  ASSERT_EQ(layout.size(), 1u);
  EXPECT_EQ(std::get<LayoutNode::Section>(layout[0].node).children.size(), 1u);
  EXPECT_TRUE(state.settings.last_text_channels.empty());
  EXPECT_TRUE(state.settings_dirty);
  EXPECT_FALSE(state.channels.last_by_server.contains("s"));
  EXPECT_TRUE(has(state.changes, Change::plain(ChangeKind::unread)));
  EXPECT_TRUE(has(state.changes, Change::plain(ChangeKind::nav)));
}

TEST(DropChannel, UnknownChannelIsStampedAndStillRecorded) {
  State state;
  EXPECT_EQ(drop_channel(state, "s", "x", 77), std::nullopt);
  EXPECT_EQ(state.channels.gone_at.at("x"), 77);
  EXPECT_EQ(state.changes, (std::vector<Change>{Change::about(ChangeKind::channels, "s"),
                                                Change::about(ChangeKind::messages, "x"),
                                                Change::plain(ChangeKind::voice_roster)}));
  EXPECT_FALSE(remove_inbox_ids(state.inbox, {}));
}

TEST(DropChannel, ClearsHistoryRosterTypingInboxAndTheCall) {
  State state;
  store_trimmed(state.messages, "x", {});
  state.voice_roster.peers["x"] = {};
  state.voice_roster.active_since["x"] = 1;
  state.typing.typers["x"]["u"] = 1;
  InboxNotice notice;
  notice.id = "n1";
  notice.kind = MentionNotice{"x", std::nullopt, "Text", std::nullopt, "m", {}, {}, {}, ""};
  state.inbox.notifications.push_back(notice);
  state.app.pending_voice_invite = CallPrompt{"x", "X", {}, {}, {}, {}, {}, {}};
  drop_channel(state, "s", "x", 1);
  EXPECT_FALSE(state.messages.cache.contains("x"));
  EXPECT_FALSE(state.voice_roster.peers.contains("x"));
  EXPECT_FALSE(state.voice_roster.active_since.contains("x"));
  EXPECT_FALSE(state.typing.typers.contains("x"));
  EXPECT_TRUE(state.inbox.notifications.empty());
  EXPECT_FALSE(state.app.pending_voice_invite);
  EXPECT_TRUE(has(state.changes, Change::plain(ChangeKind::inbox)));
  EXPECT_TRUE(has(state.changes, Change::plain(ChangeKind::app)));
}

TEST(ChannelIdsOfServer, EachOnceSortedFromEveryPlace) {
  State state;
  state.channels.server_map = {{"c", "s"}, {"z", "other"}};
  state.channels.by_server["s"] = {channel("b"), channel("c")};
  state.nav.active_server_id = "s";
  state.channels.open = {channel("a"), channel("ab")};
  EXPECT_EQ(channel_ids_of_server(state, "s"), (std::vector<std::string>{"a", "ab", "b", "c"}));
}

VoicePeerRow peer(std::string id) {
  return VoicePeerRow{std::move(id), std::nullopt, false, false, std::nullopt};
}

std::vector<std::string> peer_ids(const std::vector<VoicePeerRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows)
    out.push_back(r.user_id);
  return out;
}

TEST(VoiceRosterStep, TheOwnLiveSessionSitsOnceInItsChannel) {
  State state;
  state.auth.user_id = "me";
  state.auth.nickname = "Me";
  state.voice.active_voice_channel_id = "A";
  state.voice.connection_status = ConnectionStatus::connected;
  state.voice_roster.peers["B"] = {peer("held")};
  state.voice_roster.peers["C"] = {peer("other server")};
  VoiceParticipants roster;
  roster.peers = {{"B", {peer("me")}}, {"D", {peer("x"), peer("me")}}, {"E", {}}};
  roster.invitations = {{"A", {}}};
  roster.active_since = {{"A", 9}};
  store_voice_roster(state, roster);
  EXPECT_EQ(peer_ids(state.voice_roster.peers["A"]), (std::vector<std::string>{"me"}));
  EXPECT_EQ(state.voice_roster.peers["A"][0].display_name, "Me");
  EXPECT_EQ(peer_ids(state.voice_roster.peers["B"]), (std::vector<std::string>{"held"}));
  EXPECT_EQ(peer_ids(state.voice_roster.peers["D"]), (std::vector<std::string>{"x"}));
  EXPECT_FALSE(state.voice_roster.peers.contains("E"));
  EXPECT_TRUE(state.voice_roster.peers.contains("C"));
  EXPECT_TRUE(state.voice_roster.invites.contains("A"));
  EXPECT_EQ(state.voice_roster.active_since.at("A"), 9);
  EXPECT_EQ(state.changes, (std::vector<Change>{Change::plain(ChangeKind::voice_roster)}));

  state.voice.connection_status = ConnectionStatus::error;
  const auto merged = merge_self(state, roster.peers);
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(peer_ids(merged[0].second), (std::vector<std::string>{"me"}));
}

ChatMessage message(std::string id) {
  ChatMessage m;
  m.id = std::move(id);
  return m;
}

TEST(HistoryFresh, DmsFollowTheLineServerChannelsTheView) {
  State state;
  store_trimmed(state.messages, "dm", {share(message("1"))});
  state.messages.validated_at["dm"] = 1000;
  FreshnessView view;
  EXPECT_FALSE(history_fresh(state, "dm", view));  // the line is down
  view.live_since = 900;
  EXPECT_TRUE(history_fresh(state, "dm", view));
  view.live_since = 1100;  // reconnected since
  EXPECT_FALSE(history_fresh(state, "dm", view));
  state.messages.has_newer["dm"] = true;
  view.live_since = 900;
  EXPECT_FALSE(history_fresh(state, "dm", view));

  state.channels.server_map["c"] = "s";
  store_trimmed(state.messages, "c", {share(message("1"))});
  state.messages.validated_at["c"] = 1000;
  view.accepted = "c";
  view.accepted_at = 900;
  EXPECT_TRUE(history_fresh(state, "c", view));
  view.accepted_at = 1200;
  EXPECT_FALSE(history_fresh(state, "c", view));
  view.position = base::json::Value{{"m", 1}};
  view.earlier = ViewPosition{base::json::Value{{"m", 1}}, 800};
  EXPECT_TRUE(history_fresh(state, "c", view));
  EXPECT_EQ(state.messages.validated_at.at("c"), 1200);

  state.messages.validated_at["c"] = 1000;
  ChatMessage tally = message("2");
  tally.card = base::json::Value{
      {"blocks", base::json::Value::array({base::json::Value{{"kind", "tally"}}})}};
  store_trimmed(state.messages, "c", {share(message("1")), share(std::move(tally))});
  EXPECT_FALSE(history_fresh(state, "c", view));
  view.earlier->position = base::json::Value{{"m", 2}};
  EXPECT_FALSE(history_fresh(state, "c", view));
}

}  // namespace
}  // namespace tivak::core
