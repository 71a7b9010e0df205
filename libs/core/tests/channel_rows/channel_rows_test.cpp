#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/channel_rows/access_settings.hpp"
#include "core/channel_rows/channel_rows.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

ChannelRecord channel(std::string id, std::optional<ChannelAccess> access = std::nullopt) {
  ChannelRecord c;
  c.id = std::move(id);
  c.name = c.id;
  c.server_id = "s1";
  c.access = access;
  return c;
}

LayoutNode section(std::string id, std::vector<std::string> children) {
  LayoutNode::Section s{std::move(id), "Section", {}};
  for (auto& child : children)
    s.children.push_back({"channel", std::move(child)});
  return LayoutNode{std::move(s)};
}

LayoutNode placed(std::string id) {
  return LayoutNode{LayoutNode::Channel{std::move(id)}};
}

// A row as text: "c1", or "sec[c2,c3]".
std::vector<std::string> rows_of(const State& state) {
  std::vector<std::string> out;
  for (const auto& row : channel_list(state)) {
    if (const auto* c = std::get_if<LayoutNode::Channel>(&row.node)) {
      out.push_back(c->id);
      continue;
    }
    const auto& s = std::get<LayoutNode::Section>(row.node);
    std::string text = s.id + "[";
    for (std::size_t i = 0; i < s.children.size(); ++i)
      text += (i ? "," : "") + s.children[i].id;
    out.push_back(text + "]");
  }
  return out;
}

TEST(ChannelRows, LayoutOrderThenUnplacedChannels) {
  State state;
  state.channels.open = {channel("c1"), channel("c2"), channel("c3"), channel("c4"), channel("c3")};
  EXPECT_TRUE(channel_list(state).empty()) << "no active server, no rows";

  state.nav.active_server_id = "s1";
  EXPECT_EQ(rows_of(state), (std::vector<std::string>{"c1", "c2", "c3", "c4"}))
      << "no layout: one row per channel, each once";

  // c3 is placed inside a section only; "gone" names a channel the state does not hold.
  state.channels.layouts["s1"] = {placed("c2"), section("sec", {"c3", "gone"}), placed("old")};
  EXPECT_EQ(rows_of(state), (std::vector<std::string>{"c2", "sec[c3,gone]", "old", "c1", "c4"}));

  state.nav.active_server_id = "s2";  // another server's layout is not used
  EXPECT_EQ(rows_of(state), (std::vector<std::string>{"c1", "c2", "c3", "c4"}));
}

TEST(ChannelRows, VisibilityFollowsTheAccessRuleOnlyForIndexedChannels) {
  State state;
  state.auth.user_id = "me";
  ServerRecord server;
  server.id = "s1";
  server.owner_id = "owner";
  state.servers.list.push_back(server);
  MemberRecord me;
  me.user_id = "me";
  state.members.cache["s1"].push_back(share(me));
  state.channels.by_server["s1"] = {channel("open"), channel("hidden", ChannelAccess::hidden),
                                    channel("readable", ChannelAccess::read)};
  state.channels.open = {channel("elsewhere", ChannelAccess::hidden)};

  EXPECT_TRUE(channel_visible(state, "hidden")) << "an empty index shows every channel";

  state.channels.server_map = {
      {"open", "s1"}, {"hidden", "s1"}, {"readable", "s1"}, {"unknown", "s1"}};
  const std::vector<std::pair<std::string, bool>> cases = {
      {"open", true},       // no access setting
      {"hidden", false},    // refused by the access rule
      {"readable", true},   // read access for every member
      {"unknown", true},    // in the index, but no record
      {"elsewhere", true},  // refused by the rule, but not in the index
  };
  for (const auto& [id, visible] : cases)
    EXPECT_EQ(channel_visible(state, id), visible) << id;
}

TEST(AccessSettings, ChoiceNormaliseAndCompare) {
  using Ids = std::vector<std::string>;
  const AccessSettings none{};
  EXPECT_EQ(AccessSettings::from_choice(std::nullopt, std::nullopt, 1), none);
  EXPECT_EQ(AccessSettings::from_choice(std::nullopt, Ids{"r1"}, 1),
            (AccessSettings{{"r1"}, {}, 0}));
  EXPECT_EQ(AccessSettings::from_choice(Ids{"r1"}, std::nullopt, 1),
            (AccessSettings{{"r1"}, {}, 2}));
  EXPECT_EQ(AccessSettings::from_choice(Ids{"a", "b", "c"}, Ids{"b"}, 0),
            (AccessSettings{{"b"}, {"a", "c"}, 1}));

  const AccessSettings mixed{{"r1", "r2"}, {"r2", "x", "r1", "y"}, 2};
  const std::vector<std::tuple<AccessSettings, std::uint8_t, AccessSettings>> cases = {
      {{{"r1"}, {"x"}, 255}, 0, none},
      {{{"r1"}, {"x"}, 0}, 1, {{"r1"}, {}, 1}},  // voice: read becomes locked
      {{{"r1"}, {"x"}, 1}, 1, {{"r1"}, {}, 1}},
      {mixed, 1, {{"r1", "r2"}, {"x", "y"}, 2}},
      {{{"r1"}, {"x"}, 0}, 0, {{"r1"}, {}, 0}},
      {mixed, 0, {{"r1", "r2"}, {"x", "y"}, 2}},
  };
  for (const auto& [given, type, expected] : cases) {
    EXPECT_EQ(given.normalise(type), expected) << int(given.access) << " type " << int(type);
  }

  const AccessSettings a{{"b", "a"}, {"d", "c"}, 1};
  const AccessSettings b{{"a", "b"}, {"c", "d"}, 1};
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.same_as(b));
  EXPECT_EQ(a.sorted(), b);
  EXPECT_FALSE(a.same_as({{"a", "b"}, {"c", "d"}, 2}));
}

}  // namespace
}  // namespace tivak::core
