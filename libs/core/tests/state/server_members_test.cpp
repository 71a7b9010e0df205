#include <gtest/gtest.h>

#include "core/state/ordered_text_map.hpp"
#include "core/state/server_members.hpp"

namespace tivak::core {
namespace {

SharedMember member(std::string user, std::vector<std::string> roles = {}) {
  MemberRecord m;
  m.user_id = std::move(user);
  m.nickname = "nick-" + m.user_id;
  m.role_ids = std::move(roles);
  return share(std::move(m));
}

struct ServerMembersTest : ::testing::Test {
  ServerMembers members;
  void list(std::string server, MemberList list, bool indexed = true) {
    if (indexed) members.user_index[server] = ServerMembers::build_index(list);
    members.cache[server] = std::move(list);
  }
};

TEST_F(ServerMembersTest, LookupTrustsAnIndexInStepAndScansOtherwise) {
  members.open = {member("u")};
  EXPECT_FALSE(members.get("s", "u"));  // not cached: the open list is not consulted

  list("s", {member("a"), member("b")});
  EXPECT_EQ(members.get("s", "b")->user_id, "b");
  members.user_index["s"].erase("b");
  members.user_index["s"]["x"] = 1;
  EXPECT_FALSE(members.get("s", "b"));  // in step but missing: no scan

  // An index pointing at another user still finds the user by scanning.
  members.user_index["s"] = {{"a", 1}, {"b", 0}};
  EXPECT_EQ(members.get("s", "a")->user_id, "a");
  // An index out of step with the list is not trusted.
  members.user_index["s"] = {{"a", 0}};
  EXPECT_EQ(members.get("s", "b")->user_id, "b");
  list("t", {member("a")}, false);
  EXPECT_EQ(members.get("t", "a")->user_id, "a");
}

TEST_F(ServerMembersTest, RemovingRebuildsTheIndexOnlyWhenTheUserWasListed) {
  list("s", {member("a"), member("b"), member("a"), member("c")}, false);
  members.user_index["s"] = {{"stale", 9}};
  members.remove_member("s", "zz", false);
  EXPECT_EQ(members.user_index["s"].size(), 1u);  // untouched
  members.open = {member("a"), member("c")};
  members.remove_member("s", "a", true);
  ASSERT_EQ(members.cache["s"].size(), 2u);
  EXPECT_EQ(members.user_index["s"], (UserIndex{{"b", 0}, {"c", 1}}));
  EXPECT_EQ(members.get("s", "c")->user_id, "c");
  ASSERT_EQ(members.open.size(), 1u);
  EXPECT_EQ(members.open[0]->user_id, "c");
}

TEST_F(ServerMembersTest, RoleEditsCopyOnlyTheRecordsTheyChange) {
  const auto a = member("a", {"r1"});
  const auto b = member("b", {"r1", "r2", "r1"});
  list("s", {a, b, a});
  members.open = {a};
  const SharedMember held_by_reader = members.cache["s"][0];

  members.set_roles("s", "a", {"r9"}, true);
  EXPECT_EQ(members.cache["s"][0]->role_ids, std::vector<std::string>{"r9"});
  EXPECT_EQ(members.cache["s"][2]->role_ids, std::vector<std::string>{"r9"});  // duplicates too
  EXPECT_EQ(members.open[0]->role_ids, std::vector<std::string>{"r9"});
  EXPECT_EQ(held_by_reader->role_ids, std::vector<std::string>{"r1"});  // the reader's copy stays
  EXPECT_EQ(members.cache["s"][1], b);  // another user's record stays shared

  members.remove_role("s", "r7", true);
  EXPECT_EQ(members.cache["s"][1], b);  // nobody held it: nothing copied
  members.remove_role("s", "r1", false);
  EXPECT_EQ(members.cache["s"][1]->role_ids, std::vector<std::string>{"r2"});
  EXPECT_EQ(b->role_ids, (std::vector<std::string>{"r1", "r2", "r1"}));
}

TEST_F(ServerMembersTest, ProfileCopiesOnlyTheFiveTexts) {
  auto source = member("a", {"r"});
  MemberList list{source};
  KnownPerson person = KnownPerson::make("a", "New", std::nullopt, "banner", std::nullopt, "red");
  person.presence = kPresenceDnd;
  ServerMembers::apply_profile(list, "a", person);
  EXPECT_EQ(list[0]->nickname, "New");
  EXPECT_FALSE(list[0]->avatar_url);
  EXPECT_EQ(list[0]->banner_url, "banner");
  EXPECT_EQ(list[0]->avatar_color, "red");
  EXPECT_EQ(list[0]->role_ids, std::vector<std::string>{"r"});
  EXPECT_EQ(list[0]->presence, source->presence);
  EXPECT_EQ(source->nickname, "nick-a");
}

TEST(MakeMut, SoleOwnerChangesInPlace) {
  auto slot = share(std::string("x"));
  const auto* before = slot.get();
  make_mut(slot) += "y";
  EXPECT_EQ(slot.get(), before);
  EXPECT_EQ(*slot, "xy");
}

TEST(OrderedTextMap, KeepsFirstPlacesAndItsIndex) {
  OrderedTextMap<int> map;
  map.put("a", 1);
  map.put("b", 2);
  map.put("c", 3);
  EXPECT_EQ(map.put("a", 9).second, 1);
  EXPECT_EQ(map.index_of("a"), 0u);
  EXPECT_EQ(map.remove("a"), 9);
  EXPECT_FALSE(map.find("a"));
  EXPECT_EQ(map.index_of("c"), 1u);
  map.put("a", 4);
  EXPECT_EQ(map.index_of("a"), 2u);
  EXPECT_EQ(map.remove_if([](const auto& e) { return e.second == 2; }), 1u);
  EXPECT_FALSE(map.find("b"));
  EXPECT_EQ(map.index_of("a"), 1u);
}

}  // namespace
}  // namespace tivak::core
