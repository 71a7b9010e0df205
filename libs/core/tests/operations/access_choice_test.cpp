#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/channel_access.hpp"
#include "core/state/channel_choice.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

ChannelRecord channel(std::string id, std::uint8_t type = 0,
                      std::optional<ChannelAccess> access = std::nullopt) {
  ChannelRecord c;
  c.id = std::move(id);
  c.name = c.id;
  c.type = type;
  c.server_id = "s";
  c.access = access;
  return c;
}

api::Role role(std::string id, std::int32_t position, std::uint32_t permissions = 0) {
  api::Role r;
  r.id = std::move(id);
  r.server_id = "s";
  r.position = position;
  r.permissions = permissions;
  return r;
}

class AccessTest : public ::testing::Test {
 protected:
  AccessTest() {
    state.auth.user_id = "me";
    state.servers.list.push_back(
        ServerRecord{"s", "S", std::nullopt, "owner", std::nullopt, "", false, std::nullopt});
  }
  void join(std::vector<std::string> roles) {
    MemberRecord me;
    me.user_id = "me";
    me.role_ids = std::move(roles);
    state.members.cache["s"] = {share(std::move(me))};
  }
  AccessLevel level(const ChannelRecord& c) const { return state.may_read_channel(c); }
  State state;
};

TEST_F(AccessTest, MembershipOwnerAndCallChannels) {
  ChannelRecord open = channel("open");
  ChannelRecord locked_call = channel("call", 0, ChannelAccess::locked);
  locked_call.call = true;
  EXPECT_EQ(level(open), AccessLevel::unknown);  // the user's record is not loaded
  join({});
  EXPECT_EQ(level(open), AccessLevel::full);
  EXPECT_EQ(level(locked_call), AccessLevel::none);
  state.members.cache.clear();
  state.auth.user_id = "owner";
  EXPECT_EQ(level(channel("l", 0, ChannelAccess::locked)), AccessLevel::full);
  EXPECT_EQ(level(locked_call), AccessLevel::none);
  ChannelRecord open_call = channel("oc");
  open_call.call = true;
  EXPECT_EQ(level(open_call), AccessLevel::full);
  state.auth.user_id.reset();
  EXPECT_EQ(level(open), AccessLevel::unknown);
}

TEST_F(AccessTest, RolesDecideRestrictedChannels) {
  join({"r1"});
  set_roles(state.servers, "s", {role("r1", 1), role("everyone", 0)});
  state.servers.roles_by_server["s"][1].is_default = true;
  ChannelRecord read = channel("read", 0, ChannelAccess::read);
  ChannelRecord locked = channel("locked", 0, ChannelAccess::locked);
  ChannelRecord hidden = channel("hidden", 0, ChannelAccess::hidden);
  EXPECT_EQ(level(read), AccessLevel::read);
  EXPECT_EQ(level(locked), AccessLevel::none);
  EXPECT_EQ(level(hidden), AccessLevel::none);
  locked.roles = {"everyone"};
  EXPECT_EQ(level(locked), AccessLevel::full);
  hidden.readers = {"r1"};
  EXPECT_EQ(level(hidden), AccessLevel::read);
  hidden.roles = {"ghost"};  // a role the server does not have grants nothing
  EXPECT_EQ(level(hidden), AccessLevel::read);
  set_roles(state.servers, "s", {role("r1", 1, kManageChannels)});
  EXPECT_EQ(level(channel("x", 0, ChannelAccess::hidden)), AccessLevel::full);
}

TEST(ServerRoles, SortedHighestFirstStableAndReplacedWhole) {
  State state;
  std::vector<api::Role> roles;
  for (int i = 0; i < 25; ++i) {
    api::Role r = role("r" + std::to_string(i), i % 2 == 0 ? 3 : 1);
    if (i == 0) r.member_count = 9;
    roles.push_back(std::move(r));
  }
  store_server_roles(state, "s", roles);
  const auto stored = roles_of(state.servers, "s");
  EXPECT_EQ(stored[0].id, "r0");
  EXPECT_EQ(stored[1].id, "r2");
  EXPECT_EQ(stored[13].id, "r1");
  EXPECT_EQ(state.servers.role_counts["s"]["r0"], 9u);
  EXPECT_EQ(state.servers.role_counts["s"]["r1"], 0u);
  store_server_roles(state, "s", {role("only", 0)});
  EXPECT_EQ(roles_of(state.servers, "s").size(), 1u);
  EXPECT_EQ(state.servers.role_counts["s"].size(), 1u);
  EXPECT_TRUE(roles_of(state.servers, "none").empty());
}

class ChoiceTest : public AccessTest {
 protected:
  ChoiceTest() {
    join({});
    state.channels.by_server["s"] = {channel("first"), channel("hidden", 0, ChannelAccess::hidden),
                                     channel("voice", 1), channel("second"), channel("third")};
  }
  std::optional<std::string> choose(std::optional<std::string_view> hint) const {
    return choose_text_channel(state, "s", hint);
  }
};

TEST_F(ChoiceTest, HintThenRememberedThenLayoutThenList) {
  state.settings.last_text_channels["s"] = "second";
  EXPECT_EQ(choose("third"), "third");
  EXPECT_EQ(choose("hidden"), "second");  // a hidden or voice hint is passed over
  EXPECT_EQ(choose("voice"), "second");
  state.settings.last_text_channels.clear();
  state.channels.layouts["s"] = {
      LayoutNode{LayoutNode::Channel{"voice"}},
      LayoutNode{LayoutNode::Section{"sec", "", {{"channel", "hidden"}, {"channel", "third"}}}}};
  EXPECT_EQ(choose(std::nullopt), "third");
  state.channels.layouts["s"] = {LayoutNode{LayoutNode::Channel{"voice"}}};
  EXPECT_EQ(choose(std::nullopt), "first");
  state.channels.by_server["s"] = {channel("h", 0, ChannelAccess::hidden)};
  EXPECT_EQ(choose(std::nullopt), std::nullopt);
}

TEST_F(ChoiceTest, RememberOnlyTheServersTextChannelsOnce) {
  state.channels.server_map["first"] = "s";
  state.channels.server_map["voice"] = "s";
  remember_text_channel(state, "s", "voice");
  remember_text_channel(state, "other", "first");
  EXPECT_TRUE(state.settings.last_text_channels.empty());
  EXPECT_FALSE(state.settings_dirty);
  remember_text_channel(state, "s", "first");
  EXPECT_TRUE(std::exchange(state.settings_dirty, false));
  remember_text_channel(state, "s", "first");
  EXPECT_FALSE(state.settings_dirty);
}

TEST(PruneCollapsedSections, KeepsSectionsOfAnyLayout) {
  State state;
  state.settings.collapsed_sections = {"moved", "gone"};
  state.channels.layouts["other"] = {LayoutNode{LayoutNode::Section{"moved", "", {}}}};
  prune_collapsed_sections(state);
  EXPECT_EQ(state.settings.collapsed_sections, (std::set<std::string>{"moved"}));
  EXPECT_EQ(state.changes, (std::vector<Change>{Change::plain(ChangeKind::settings)}));
  state.changes.clear();
  prune_collapsed_sections(state);
  EXPECT_TRUE(state.changes.empty());
  state.channels.layouts.clear();
  prune_collapsed_sections(state);
  EXPECT_TRUE(state.settings.collapsed_sections.empty());
}

}  // namespace
}  // namespace tivak::core
