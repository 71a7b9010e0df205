#include <gtest/gtest.h>

#include "core/state/people.hpp"
#include "core/state/social_state.hpp"
#include "core/state/state.hpp"
#include "people_fixtures.hpp"

namespace tivak::core {
namespace {

using testing::person;
using testing::words;

TEST(PeopleApply, PresenceRules) {
  People people;
  people.self_user_id = "me";
  EXPECT_TRUE(people.apply(person("a", kPresenceAway)));
  EXPECT_TRUE(people.apply(person("a", kPresenceUnknown, "A")));
  EXPECT_EQ(people.find("a")->presence, kPresenceAway);  // unknown keeps the held presence
  EXPECT_TRUE(people.apply(person("b")));
  EXPECT_EQ(people.find("b")->presence, kPresenceUnknown);  // nothing held: stays unknown

  EXPECT_TRUE(people.apply(person("me", kPresenceDnd)));
  EXPECT_EQ(people.find("me")->presence, kPresenceOnline);  // first own entry: online
  people.entries.find("me")->presence = kPresenceAway;
  people.apply(person("me", kPresenceOffline, "Me"));
  EXPECT_EQ(people.find("me")->presence, kPresenceAway);  // records never move the own presence
}

TEST(PeopleApply, MergeRulesAndChangeReport) {
  People people;
  auto first = person("a", kPresenceOnline, "A");
  first.banner_url = "banner";
  first.flags = 4;
  first.status = ThreeState<std::string>("busy");
  first.activity = ThreeState<UserActivity>(words("coding"));
  EXPECT_TRUE(people.apply(first));
  EXPECT_FALSE(people.apply(first));  // the same record again changes nothing

  auto later = person("a", kPresenceUnknown, "A");
  later.activity = told_none<UserActivity>();
  EXPECT_TRUE(people.apply(later));
  const KnownPerson& held = *people.find("a");
  EXPECT_FALSE(held.banner_url);                            // an absent text clears the held one
  EXPECT_EQ(held.flags, 4u);                                // absent flags keep the held ones
  EXPECT_EQ(held.status, ThreeState<std::string>("busy"));  // unknown status keeps
  EXPECT_EQ(held.activity, ThreeState<UserActivity>(words("coding")));  // none does not clear

  EXPECT_TRUE(people.apply(person("n")));
  EXPECT_EQ(people.find("n")->flags, 0u);  // neither: 0, not absent
}

TEST(PeopleApply, MaskedPersonStoresTheMaskedEntry) {
  People people;
  people.masked_ids.insert("x");
  auto record = person("x", kPresenceMobile, "Real name");
  record.avatar_url = "pic";
  record.status = ThreeState<std::string>("hi");
  record.activity = ThreeState<UserActivity>(words("w"));
  record.flags = 9;
  EXPECT_TRUE(people.apply(record));
  const KnownPerson& held = *people.find("x");
  EXPECT_EQ(held.nickname, "Blocked");
  EXPECT_FALSE(held.avatar_url);
  EXPECT_EQ(held.status, told_none<std::string>());
  EXPECT_EQ(held.activity, told_none<UserActivity>());
  EXPECT_FALSE(held.flags);
  EXPECT_EQ(held.presence, kPresenceMobile);
}

TEST(PeopleSetActivity, OnlyHeldUnmaskedPeople) {
  People people;
  EXPECT_FALSE(people.set_activity("nobody", words("w")));
  people.apply(person("a"));
  EXPECT_TRUE(people.set_activity("a", std::nullopt));  // unknown -> told none
  EXPECT_FALSE(people.set_activity("a", std::nullopt));
  EXPECT_TRUE(people.set_activity("a", words("w")));
  EXPECT_FALSE(people.set_activity("a", words("w")));
  EXPECT_TRUE(people.set_activity("a", std::nullopt));
  people.block("a");
  EXPECT_FALSE(people.set_activity("a", words("w")));
  EXPECT_EQ(people.find("a")->activity, told_none<UserActivity>());
}

TEST(PeopleBlock, MasksAndUnmasksInPlace) {
  People people;
  people.apply(person("a", kPresenceOnline, "A"));
  people.apply(person("b", kPresenceAway, "B"));
  people.block("a");
  EXPECT_EQ(people.find("a")->nickname, "Blocked");
  EXPECT_EQ(people.find("a")->presence, kPresenceOnline);

  people.unblock("b", person("b", kPresenceUnknown, "changed"));  // not masked: nothing happens
  EXPECT_EQ(people.find("b")->nickname, "B");

  people.unblock("a", person("a", kPresenceOffline, "A again"));
  EXPECT_EQ(people.index_of("a"), 0u);
  EXPECT_EQ(people.find("a")->nickname, "A again");
  EXPECT_EQ(people.find("a")->presence, kPresenceOnline);  // the held presence stays

  people.block("b");
  people.unblock("b", std::nullopt);
  EXPECT_FALSE(people.find("b"));
  EXPECT_TRUE(people.masked_ids.empty());
}

TEST(PeoplePrune, RemovesOnlyOfflineOrUnknownUnmaskedPeople) {
  People people;
  people.masked_ids.insert("masked");
  people.put(person("masked", kPresenceUnknown));
  people.put(person("off-1", kPresenceOffline));
  people.presence_stamps["off-1"] = 5;
  for (int i = 0; i < 2000; ++i)
    people.put(person("on-" + std::to_string(i), kPresenceOnline));
  people.put(person("unknown-1", kPresenceUnknown));
  ASSERT_EQ(people.entries.size(), 2003u);
  EXPECT_TRUE(people.store(person("on-new", kPresenceOnline)));
  EXPECT_EQ(people.entries.size(), 2002u);  // only two could go
  EXPECT_FALSE(people.find("off-1"));
  EXPECT_FALSE(people.find("unknown-1"));
  EXPECT_TRUE(people.find("masked"));
  EXPECT_FALSE(people.presence_stamps.contains("off-1"));
  EXPECT_EQ(people.index_of("on-0"), 1u);  // the others keep their order
}

TEST(KnownPersonBuilders, FriendStatusIsToldConversationStatusIsNot) {
  FriendDto friend_record;
  friend_record.user_id = "f";
  friend_record.presence = kPresenceDnd;
  friend_record.activity = R"({"kind":"words","text":"w"})";
  const auto from_friend = KnownPerson::from_dto(friend_record);
  EXPECT_EQ(from_friend.status, told_none<std::string>());
  EXPECT_EQ(from_friend.activity, ThreeState<UserActivity>(words("w")));
  EXPECT_FALSE(from_friend.flags);

  DmConversationDto conversation;
  conversation.other_user_id = "o";
  conversation.other_activity = "not an activity";
  conversation.other_flags = 2;
  conversation.members =
      std::vector<DmMemberDto>{{"m", "M", std::nullopt, "red", 1, kPresenceAway}};
  const auto people = KnownPerson::from_conversation(conversation);
  ASSERT_EQ(people.size(), 2u);
  EXPECT_FALSE(people[0].status);  // unknown: the held status survives a merge
  EXPECT_EQ(people[0].activity, told_none<UserActivity>());
  EXPECT_EQ(people[0].flags, 2u);
  EXPECT_EQ(people[1].user_id, "m");
  EXPECT_EQ(people[1].avatar_color, "red");
  EXPECT_FALSE(people[1].activity);
  EXPECT_EQ(people[1].presence, kPresenceAway);

  State state;
  auto held = person("o");
  held.status = ThreeState<std::string>("kept");
  state.profiles.apply(held);
  state.learn_people(KnownPerson::from_conversation(conversation));
  EXPECT_EQ(state.profiles.find("o")->status, ThreeState<std::string>("kept"));
  friend_record.user_id = "o";
  state.learn_people({KnownPerson::from_dto(friend_record)});
  EXPECT_EQ(state.profiles.find("o")->status, told_none<std::string>());
}

TEST(StateLearnPeople, KeepsHeldColoursAndRecordsEachChangeOnce) {
  State state;
  auto first = person("a", kPresenceOnline, "A");
  first.avatar_color = "blue";
  first.avatar_url = "pic";
  state.learn_people({first});
  state.changes.clear();

  auto second = person("a", kPresenceUnknown, std::nullopt);
  state.learn_people({second, person("a", kPresenceUnknown, "A2"), first});
  const KnownPerson& held = *state.profiles.find("a");
  EXPECT_EQ(held.avatar_color, "blue");  // kept: learned lists do not clear colours
  EXPECT_EQ(held.avatar_url, "pic");     // the last record carried it again
  EXPECT_EQ(state.changes, std::vector<Change>{Change::about(ChangeKind::profile, "a")});

  state.changes.clear();
  state.learn_people({first});
  EXPECT_TRUE(state.changes.empty());
}

TEST(StateOfferPeople, LivePresenceAtOrAfterTheRequestWins) {
  State state;
  state.profiles.apply(person("a", kPresenceDnd));
  state.profiles.apply(person("b", kPresenceDnd));
  state.profiles.presence_stamps["a"] = 100;
  state.profiles.presence_stamps["b"] = 99;
  auto offered_a = person("a", kPresenceOffline);
  offered_a.activity = ThreeState<UserActivity>(words("stale"));
  state.offer_people({offered_a, person("b", kPresenceOffline), person("c", kPresenceAway)}, 100);
  EXPECT_EQ(state.profiles.find("a")->presence, kPresenceDnd);
  EXPECT_FALSE(state.profiles.find("a")->activity);
  EXPECT_EQ(state.profiles.find("b")->presence, kPresenceOffline);
  EXPECT_EQ(state.profiles.find("c")->presence, kPresenceAway);
}

api::BlockedUserDto block_of(std::string id) {
  api::BlockedUserDto b;
  b.user_id = std::move(id);
  return b;
}

TEST(SocialStateBlock, OncePerUserAndDropsFriendship) {
  SocialState social;
  social.friends = {"a", "b", "a"};
  social.pending_requests.emplace_back().requester_id = "a";
  social.sent_requests.emplace_back().addressee_id = "a";
  social.blocked.push_back(block_of("old"));
  EXPECT_TRUE(social.block(block_of("a")));
  EXPECT_EQ(social.friends, std::vector<std::string>{"b"});
  EXPECT_TRUE(social.pending_requests.empty());
  EXPECT_TRUE(social.sent_requests.empty());
  EXPECT_EQ(social.blocked.front().user_id, "a");

  social.friends = {"z"};
  EXPECT_FALSE(social.block(block_of("a")));
  EXPECT_EQ(social.friends, std::vector<std::string>{"z"});
  EXPECT_EQ(social.blocked.size(), 2u);

  social.pending_requests.emplace_back().requester_id = "z";
  social.add_friend("z");
  social.add_friend("y");
  EXPECT_EQ(social.friends, (std::vector<std::string>{"z", "y"}));
  EXPECT_TRUE(social.pending_requests.empty());

  const std::string uuid_text = "00000000-0000-0000-0000-00000000000b";
  EXPECT_FALSE(social.blocks_uuid(*base::Uuid::parse(uuid_text)));
  social.block(block_of(uuid_text));
  EXPECT_TRUE(social.blocks_uuid(*base::Uuid::parse(uuid_text)));
}

TEST(Avatars, VersionFallsBackToTheRunStamp) {
  Avatars avatars{{}, 77};
  avatars.by_user["a"] = 5;
  EXPECT_EQ(avatars.version("a"), 5);
  EXPECT_EQ(avatars.version("b"), 77);
}

}  // namespace
}  // namespace tivak::core
