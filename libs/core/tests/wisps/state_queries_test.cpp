#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/demo/people.hpp"
#include "core/queries/person_card.hpp"
#include "core/queries/state_queries.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

Conversation group(std::vector<std::string> members, std::optional<std::string> name = {}) {
  Conversation c;
  c.channel_id = "g";
  c.kind = DmKind::group;
  c.member_ids = std::move(members);
  c.name = std::move(name);
  return c;
}

Conversation pair(std::optional<std::string> other) {
  Conversation c;
  c.channel_id = "p";
  c.other_user_id = std::move(other);
  return c;
}

People people_named(std::vector<std::pair<std::string, std::optional<std::string>>> named) {
  People people;
  for (auto& [id, name] : named)
    people.put(KnownPerson::make(id, name, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
  return people;
}

api::Role role(std::string id, std::uint32_t bits, std::int32_t position, bool is_default = false,
               bool admin = false) {
  api::Role r;
  r.id = std::move(id);
  r.permissions = bits;
  r.position = position;
  r.is_default = is_default;
  r.administrator = admin;
  return r;
}

MemberRecord member(std::string id, std::vector<std::string> roles = {}) {
  MemberRecord m;
  m.user_id = std::move(id);
  m.role_ids = std::move(roles);
  return m;
}

TEST(StateQueries, KnownServersIncludeConversations) {
  State state;
  ServerRecord server;
  server.id = "s1";
  state.servers.list.push_back(server);
  state.conversations.list.push_back(pair("u"));
  EXPECT_TRUE(knows_server(state, "s1"));
  EXPECT_TRUE(knows_server(state, "p"));
  EXPECT_FALSE(knows_server(state, "S1"));
}

TEST(StateQueries, ConversationOthersAndTitles) {
  EXPECT_EQ(dm_others(group({"me", "a", "me", "b"}), "me"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(dm_others(group({"me", "a"}), std::nullopt), (std::vector<std::string>{"me", "a"}));
  EXPECT_TRUE(dm_others(pair(std::nullopt), "me").empty());

  const People people = people_named(
      {{"a", "Ann"}, {"b", "Bo"}, {"c", "Cy"}, {"d", "Di"}, {"e", "Ed"}, {"x", std::nullopt}});
  EXPECT_EQ(dm_title(pair(std::nullopt), "me", people), DmTitle(DmUnknown{}));
  EXPECT_EQ(dm_title(pair("x"), "me", people), DmTitle(DmUnknown{}));
  EXPECT_EQ(dm_title(pair("a"), "me", people), DmTitle(DmNamed{"Ann"}));
  EXPECT_EQ(dm_title(group({"a"}, "Crew"), "me", people), DmTitle(DmNamed{"Crew"}));
  EXPECT_EQ(dm_title(group({"me"}, ""), "me", people), DmTitle(DmNoOneElse{}));
  EXPECT_EQ(dm_title(group({"me", "a", "x", "q", "d", "e"}, ""), "me", people),
            DmTitle(DmMembers{{"Ann", std::nullopt, std::nullopt}, 2}));
}

TEST(StateQueries, Permissions) {
  const std::vector<api::Role> roles = {role("everyone", 0x10, 0, true), role("mod", 0x80, 3),
                                        role("top", 0x20, 5), role("admin", 0, 4, false, true)};
  const auto plain = member("p");
  EXPECT_TRUE(member_has(&plain, roles, "owner", 0x10));
  EXPECT_TRUE(member_has(&plain, roles, "owner", 0x10 | 0x80));
  EXPECT_FALSE(member_has(&plain, roles, "owner", 0x80));
  const auto admin = member("a", {"admin"});
  EXPECT_TRUE(member_has(&admin, roles, "owner", 0x400));
  const auto owner = member("owner");
  EXPECT_TRUE(member_has(&owner, {}, "owner", 0x400));
  EXPECT_FALSE(member_has(nullptr, roles, "owner", 0x10));
  EXPECT_FALSE(member_has(&plain, {}, "owner", 0x10));

  const auto top = member("t", {"top", "mod"});
  const auto mod = member("m", {"mod"});
  const auto peer = member("t2", {"top"});
  EXPECT_TRUE(can_act_on(&top, &mod, roles, "owner", 0x80));
  EXPECT_FALSE(can_act_on(&top, &peer, roles, "owner", 0x20));  // equal standing
  EXPECT_FALSE(can_act_on(&mod, &top, roles, "owner", 0x80));
  EXPECT_FALSE(can_act_on(&admin, &owner, roles, "owner", 0x10));
  EXPECT_FALSE(can_act_on(&admin, &peer, roles, "owner", 0x10));  // admin at 4 below top at 5
  EXPECT_TRUE(can_act_on(&admin, &mod, roles, "owner", 0x10));
  EXPECT_TRUE(can_act_on(&owner, &top, {}, "owner", 0x10));
  EXPECT_FALSE(can_act_on(&top, &top, roles, "owner", 0x80));
  EXPECT_FALSE(can_act_on(&mod, &plain, roles, "owner", 0x400));  // lacks the bit
}

TEST(StateQueries, RowsSortByLowerCasedName) {
  std::vector<std::optional<std::string>> rows = {"delta", "Beta",  std::nullopt,
                                                  "beta",  "Émile", "éa"};
  sort_by_name(
      rows, [](const std::optional<std::string>& r) -> const auto& { return r; });
  EXPECT_EQ(rows, (std::vector<std::optional<std::string>>{std::nullopt, "Beta", "beta", "delta",
                                                           "éa", "Émile"}));
  EXPECT_EQ(lower_case("ÀÉÎ Straße"), "àéî straße");
}

TEST(StateQueries, DemoPersonCards) {
  const std::string ana(demo::kAna);
  EXPECT_EQ(
      demo::person_card(ana, "Ana"),
      (demo::PersonCard{ana, "Ana",
                        "https://media.tivak.invalid/tivak/" + ana + "?v=639201477315520417", 0}));
  EXPECT_EQ(demo::person_card(demo::kBo, "bo").avatar_url,
            "https://media.tivak.invalid/tivak/default-avatars/fox.png");
  EXPECT_EQ(demo::person_card(demo::kCaio, "caio").avatar_url, std::nullopt);
  // Someone outside the data set takes the default person's picture under their own id.
  const std::string stranger = "99999999-9999-4999-8999-999999999999";
  EXPECT_EQ(demo::person_card(stranger, "x").avatar_url,
            "https://media.tivak.invalid/tivak/" + stranger + "?v=639201477315520417");
}

}  // namespace
}  // namespace tivak::core
