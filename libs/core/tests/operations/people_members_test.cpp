#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/member_pages.hpp"
#include "core/state/member_presence.hpp"
#include "core/state/people_sources.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

MemberRecord member(std::string id, PresenceCode presence = kPresenceOffline) {
  MemberRecord m;
  m.user_id = std::move(id);
  m.nickname = "n-" + m.user_id;
  m.presence = presence;
  return m;
}

std::vector<std::string> user_ids(const MemberList& list) {
  std::vector<std::string> out;
  for (const auto& m : list)
    out.push_back(m->user_id);
  return out;
}

std::size_t count_changes(const State& state, const Change& change) {
  return static_cast<std::size_t>(std::count(state.changes.begin(), state.changes.end(), change));
}

TEST(CollectUnique, OneEntryPerAuthorFromTheirFirstMessage) {
  std::vector<ChatMessage> page(4);
  const char* authors[] = {"a", "a", "b", "a"};
  for (int i = 0; i < 4; ++i) {
    page[i].author_id = authors[i];
    page[i].author_nickname = std::string("name") + std::to_string(i);
  }
  const auto people = collect_unique(page);
  ASSERT_EQ(people.size(), 2u);
  EXPECT_EQ(people[0].user_id, "a");
  EXPECT_EQ(people[0].nickname, "name0");
  EXPECT_EQ(people[1].nickname, "name2");
  EXPECT_FALSE(people[0].status.has_value());
  EXPECT_FALSE(people[0].activity.has_value());
  EXPECT_EQ(people[0].presence, kPresenceUnknown);
  EXPECT_TRUE(collect_unique({}).empty());
}

TEST(PersonFromMember, StatusAndActivityAreTold) {
  MemberRecord m = member("u", kPresenceDnd);
  m.flags = 4;
  m.activity = R"({"kind":"words","text":"hi"})";
  const KnownPerson told = person_from_member(m);
  EXPECT_EQ(told.status, told_none<std::string>());
  ASSERT_TRUE(told.activity && *told.activity);
  EXPECT_EQ(told.flags, 4u);
  EXPECT_EQ(told.presence, kPresenceDnd);
  m.activity = "not an activity";
  EXPECT_EQ(person_from_member(m).activity, told_none<UserActivity>());
}

TEST(PictureVersion, ReplacesTheQueryForVersionedUsersOnly) {
  Avatars versions;
  versions.by_user["u"] = 7;
  EXPECT_EQ(apply_picture_version(versions, "u", "https://m/a.png?x=1"), "https://m/a.png?v=7");
  EXPECT_EQ(apply_picture_version(versions, "u", "https://m/a.png"), "https://m/a.png?v=7");
  EXPECT_EQ(apply_picture_version(versions, "u", ""), std::nullopt);
  EXPECT_EQ(apply_picture_version(versions, "u", std::nullopt), std::nullopt);
  EXPECT_EQ(apply_picture_version(versions, "other", "https://m/b.png?x=1"), "https://m/b.png?x=1");
}

TEST(ApplyMemberPage, FirstPageRefillsTheOpenListAndMeReplacesInPlace) {
  State state;
  state.nav.active_server_id = "s";
  state.members.open.push_back(share(member("stale")));
  state.members.cache["s"] = {share(member("stale"))};
  MemberPageRecord page;
  page.members = {member("a"), member("me"), member("b")};
  page.me = member("me", kPresenceOnline);
  page.me->nickname = "Me";
  apply_member_page(state, "s", std::move(page), 0, true, 0);
  EXPECT_EQ(user_ids(state.members.open), (std::vector<std::string>{"a", "me", "b"}));
  EXPECT_EQ(user_ids(state.members.cache["s"]), (std::vector<std::string>{"a", "me", "b"}));
  EXPECT_EQ(state.members.cache["s"][1]->nickname, "Me");
  EXPECT_EQ(state.members.open[1].get(), state.members.cache["s"][1].get());
  EXPECT_EQ(count_changes(state, Change::about(ChangeKind::members, "s")), 1u);
  EXPECT_EQ(state.profiles.find("me")->nickname, "Me");
}

TEST(ApplyMemberPage, GroupLabelsTotalsAndLaterPages) {
  State state;
  MemberPageRecord page;
  for (const char* id : {"0", "1", "2", "3", "4", "5"})
    page.members.push_back(member(id));
  page.groups = {{"online", 2}, {"offline", 3}};
  apply_member_page(state, "s", page, 0, false, 0);
  const MemberPageState& pages = state.members.pages["s"];
  EXPECT_EQ(pages.group_of.at("1"), "online");
  EXPECT_EQ(pages.group_of.at("2"), "offline");
  EXPECT_EQ(pages.group_of.at("5"), "offline");
  EXPECT_FALSE(pages.has_more);
  EXPECT_EQ(pages.loaded, 6u);

  // A later page keeps the list: a listed member is replaced where it stands, others appended.
  MemberPageRecord next;
  next.members = {member("2", kPresenceOnline), member("6")};
  next.groups = {{"all", 300}};
  apply_member_page(state, "s", next, 100, false, 0);
  EXPECT_EQ(user_ids(state.members.cache["s"]),
            (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(state.members.cache["s"][2]->presence, kPresenceOnline);
  EXPECT_TRUE(state.members.pages["s"].has_more);
  EXPECT_EQ(state.members.pages["s"].loaded, 102u);

  // No groups: "offline" for all and nothing more; an empty page never promises more.
  MemberPageRecord bare;
  bare.members = {member("x")};
  apply_member_page(state, "t", bare, 0, false, 0);
  EXPECT_EQ(state.members.pages["t"].group_of.at("x"), "offline");
  EXPECT_FALSE(state.members.pages["t"].has_more);
  MemberPageRecord empty;
  empty.groups = {{"g", 50}};
  apply_member_page(state, "u", empty, 0, false, 0);
  EXPECT_FALSE(state.members.pages["u"].has_more);
}

TEST(MergeMembers, RebuildsAnIndexOutOfStep) {
  ServerMembers members;
  members.cache["s"] = {share(member("a")), share(member("b"))};
  members.user_index["s"] = {{"a", 0}};  // out of step with the list
  merge_members(members, "s", {share(member("b", kPresenceOnline))}, false);
  EXPECT_EQ(user_ids(members.cache["s"]), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(members.cache["s"][1]->presence, kPresenceOnline);
}

class PresenceAnswer : public ::testing::Test {
 protected:
  static constexpr const char* kA = "aaaaaaaa-0000-0000-0000-000000000001";
  static constexpr const char* kB = "aaaaaaaa-0000-0000-0000-000000000002";
  static constexpr const char* kMe = "aaaaaaaa-0000-0000-0000-00000000000f";
  static constexpr const char* kMasked = "aaaaaaaa-0000-0000-0000-00000000000e";

  PresenceAnswer() {
    state.profiles.self_user_id = kMe;
    for (const char* id : {kA, kB, kMe, kMasked}) {
      KnownPerson p =
          KnownPerson::make(id, "n", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
      p.presence = kPresenceOnline;
      p.activity =
          ThreeState<UserActivity>(std::in_place, UserActivity::from_json(R"(["words","x"])"));
      state.profiles.put(std::move(p));
    }
    state.profiles.masked_ids.insert(kMasked);
  }
  bool apply(const char* text, std::vector<std::string> users) {
    auto value = base::json::from_text<base::json::Value>(text);
    EXPECT_TRUE(value.has_value());
    return apply_members_show_answer(state, *value, users, 42);
  }
  State state;
};

TEST_F(PresenceAnswer, WordsMissingUsersSelfAndMasked) {
  const std::string text = std::string(R"({")") + kA + R"(":{"presence":"Online"},")" + kMasked +
                           R"(":{"presence":"online","activity":"[\"words\",\"y\"]"}})";
  ASSERT_TRUE(apply(text.c_str(), {kA, kB, kMe, kMasked}));
  EXPECT_EQ(state.profiles.find(kA)->presence, kPresenceOffline);  // letter case matters
  EXPECT_EQ(state.profiles.find(kB)->presence, kPresenceOffline);  // missing: offline, no activity
  EXPECT_EQ(state.profiles.find(kB)->activity, told_none<UserActivity>());
  EXPECT_EQ(state.profiles.find(kMe)->presence, kPresenceOnline);  // never from outside
  // Masked: presence unchanged and the activity untouched, so no report.
  EXPECT_EQ(count_changes(state, Change::about(ChangeKind::presence, kMasked)), 0u);
  EXPECT_EQ(count_changes(state, Change::about(ChangeKind::presence, kA)), 1u);
  EXPECT_EQ(state.profiles.presence_stamps.at(kMasked), 42);
  EXPECT_EQ(presence_from_word("invisible"), kPresenceInvisible);
}

TEST_F(PresenceAnswer, UnchangedUserIsStampedButNotReported) {
  const std::string text =
      std::string(R"({")") + kA + R"(":{"presence":"online","activity":"[\"words\",\"x\"]"}})";
  ASSERT_TRUE(apply(text.c_str(), {kA}));
  EXPECT_TRUE(state.changes.empty());
  EXPECT_EQ(state.profiles.presence_stamps.at(kA), 42);
}

TEST_F(PresenceAnswer, MalformedAnswersTouchNothing) {
  for (const char* text :
       {R"([])", R"({"not-a-uuid":{"presence":"online"}})",
        R"({"aaaaaaaa-0000-0000-0000-000000000001":{"presence":1}})",
        R"({"aaaaaaaa-0000-0000-0000-000000000001":{"activity":"x"}})",
        R"({"aaaaaaaa-0000-0000-0000-000000000001":{"presence":"away","activity":3}})"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(apply(text, {kA}));
    EXPECT_TRUE(state.changes.empty());
    EXPECT_TRUE(state.profiles.presence_stamps.empty());
  }
}

TEST(MembersShowData, LeavesOutIdsThatAreNotUuids) {
  const auto data = members_show_data("11111111-1111-1111-1111-111111111111",
                                      {"nope", "{AAAAAAAA-0000-0000-0000-000000000001}"});
  EXPECT_EQ(
      base::json::to_text(data),
      R"({"server":"11111111-1111-1111-1111-111111111111","users":["aaaaaaaa-0000-0000-0000-000000000001"]})");
}

}  // namespace
}  // namespace tivak::core
