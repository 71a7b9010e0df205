#include <gtest/gtest.h>

#include <string>

#include "core/state/state.hpp"
#include "core/wisps/nav_lookups.hpp"

namespace tivak::core {
namespace {

Conversation conversation(std::string id, std::optional<std::string> other,
                          std::optional<std::string> name = {}) {
  Conversation c;
  c.channel_id = std::move(id);
  c.other_user_id = std::move(other);
  c.name = std::move(name);
  if (!c.other_user_id) c.kind = DmKind::group;
  return c;
}

ServerRecord server(std::string id, std::string name) {
  ServerRecord s;
  s.id = std::move(id);
  s.name = std::move(name);
  return s;
}

ChannelRecord channel(std::string id, std::string name) {
  ChannelRecord c;
  c.id = std::move(id);
  c.name = std::move(name);
  return c;
}

TEST(NavLookups, ConversationsByIdThenOtherUserThenLabel) {
  State state;
  state.profiles.put(
      KnownPerson::make("u-ann", "Ann", std::nullopt, std::nullopt, std::nullopt, std::nullopt));
  state.conversations.list = {conversation("d1", "u-ann"), conversation("ann", "u-2"),
                              conversation("d3", "u-unknown", "Ünïcode Pal"),
                              conversation("d4", std::nullopt)};
  EXPECT_EQ(find_dm(state, "ann"), "ann");  // the id pass comes first
  EXPECT_EQ(find_dm(state, "ANN"), "d1");
  EXPECT_EQ(find_dm(state, "u-2"), "ann");
  EXPECT_EQ(find_dm(state, "ÜNïCODE pal"), "d3");
  EXPECT_EQ(find_dm(state, "ünïcode pal"), std::nullopt);  // only A-Z fold
  EXPECT_EQ(find_dm(state, "d4"), "d4");
  EXPECT_EQ(find_dm(state, ""), std::nullopt);  // a group without a name has no label
}

TEST(NavLookups, ServersAndChannelsOfTheOpenServer) {
  State state;
  state.servers.list = {server("s1", "Games"), server("s2", "games"), server("GAMES", "x")};
  EXPECT_EQ(find_server_id(state, "GAMES"), "GAMES");
  EXPECT_EQ(find_server_id(state, "gAmEs"), "s1");
  EXPECT_EQ(find_server_id(state, "nope"), std::nullopt);

  state.channels.open = {channel("c1", "general"), channel("c2", "Voice")};
  state.channels.cache["c9"] = channel("c9", "elsewhere");
  EXPECT_EQ(find_channel(state, "VOICE")->id, "c2");
  EXPECT_EQ(find_channel(state, "c1")->name, "general");
  EXPECT_EQ(find_channel(state, "elsewhere"), std::nullopt);
}

TEST(NavLookups, ServerPages) {
  State state;
  EXPECT_EQ(show_server_page(state, ServerSection::clips), std::nullopt);
  EXPECT_TRUE(state.changes.empty());

  state.nav.active_server_id = "s";
  state.nav.active_channel_id = "c";
  state.nav.clip_category = "k";
  state.nav.active_dm_recipient = "u";
  state.messages.active_thread = "t";
  EXPECT_EQ(show_server_page(state, ServerSection::lurking), std::nullopt);  // no room listened to
  EXPECT_EQ(state.nav.active_channel_id, "c");

  const auto left = show_server_page(state, ServerSection::clips);
  ASSERT_TRUE(left);
  EXPECT_EQ(*left, "c");
  EXPECT_EQ(state.nav.active_server_id, "s");
  EXPECT_FALSE(state.nav.active_channel_id || state.nav.clip_category ||
               state.nav.active_dm_recipient || state.messages.active_thread);
  EXPECT_EQ(state.nav.server_section, ServerSection::clips);
  EXPECT_EQ(state.changes, std::vector<Change>{Change::plain(ChangeKind::nav)});

  const auto again = show_server_page(state, ServerSection::channels);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, std::nullopt);
  EXPECT_EQ(state.changes.size(), 1u);
}

}  // namespace
}  // namespace tivak::core
