#include <fmt/format.h>

#include "apply/apply_fixture.hpp"

namespace tivak::core {
namespace {

using namespace testing;

std::string presence(std::string_view user, std::string_view rest) {
  return fmt::format(R"({{"user":"{}"{}}})", user, rest);
}

TEST(PresenceEvent, OnlyKnownPeopleChange) {
  EventBench bench;
  bench.apply("presence", presence(kAda, R"(,"presence":"away","activity":null)"));
  EXPECT_TRUE(bench.changes().empty());
  EXPECT_FALSE(bench.state().profiles.find(kAda));
  EXPECT_TRUE(bench.state().profiles.presence_stamps.empty());
}

TEST(PresenceEvent, SamePresenceWithoutActivityRecordsNothingNullClears) {
  EventBench bench;
  bench.know_person(kAda, "Ada");
  bench.apply("presence", presence(kAda, R"(,"activity":"{\"kind\":\"words\",\"text\":\"x\"}")"));
  bench.apply("presence", presence(kAda, R"(,"presence":"online")"));
  bench.changes();
  bench.apply("presence", presence(kAda, R"(,"presence":"online")"));
  EXPECT_TRUE(bench.changes().empty());
  EXPECT_TRUE(*bench.state().profiles.find(kAda)->activity) << "no key leaves the activity";
  bench.apply("presence", presence(kAda, R"(,"activity":null)"));
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"presence:" + std::string(kAda)});
  EXPECT_FALSE(*bench.state().profiles.find(kAda)->activity);
  EXPECT_EQ(bench.state().profiles.presence_stamps.at(std::string(kAda)), bench.now());
}

TEST(PresenceEvent, BlockedPersonChangesPresenceButNeverActivity) {
  EventBench bench;
  bench.know_person(kAda, "Ada");
  bench.state().profiles.block(std::string(kAda));
  bench.apply(
      "presence",
      presence(kAda, R"(,"presence":"dnd","activity":"{\"kind\":\"words\",\"text\":\"x\"}")"));
  const KnownPerson* ada = bench.state().profiles.find(kAda);
  EXPECT_EQ(ada->presence, kPresenceDnd);
  EXPECT_FALSE(ada->activity && *ada->activity);
}

std::string person(std::string_view user, std::string_view rest) {
  return fmt::format(R"({{"user":"{}","name":"Ada"{}}})", user, rest);
}

TEST(PersonEvent, PictureVersionRisesOnlyWithNewPictures) {
  EventBench bench;
  bench.state().avatars.session = 0;  // versions start from the clock here
  auto& versions = bench.state().avatars.by_user;
  const std::string pic =
      R"(,"avatar":"https://media.example/a.png","banner":"https://media.example/b.png")";
  bench.apply("person", person(kAda, pic));  // not known before: new
  ASSERT_TRUE(versions.contains(kAda));
  const auto first = versions.at(std::string(kAda));
  EXPECT_EQ(first, bench.now());
  bench.apply("person", person(kAda, pic));
  EXPECT_EQ(versions.at(std::string(kAda)), first) << "the same pictures keep the version";
  bench.apply("person", person(kAda, R"(,"avatar":"https://media.example/new.png")"));
  EXPECT_EQ(versions.at(std::string(kAda)), first + 1) << "within one millisecond still rises";
  EXPECT_EQ(bench.state().profiles.find(kAda)->avatar_url,
            fmt::format("https://media.example/new.png?v={}", first + 1));
}

TEST(PersonEvent, FirstHearingComparesHeldPicturesWithoutTheirQuery) {
  EventBench bench;
  bench.know_person(kAda, "Ada", "https://media.example/a.png?v=3");
  bench.apply("person", person(kAda, R"(,"avatar":"https://media.example/a.png")"));
  EXPECT_FALSE(bench.state().avatars.by_user.contains(kAda));

  bench.know_person(kBob, "Bob", "https://media.example/old.png");
  bench.apply("person",
              fmt::format(R"({{"user":"{}","avatar":"https://media.example/b.png"}})", kBob));
  EXPECT_TRUE(bench.state().avatars.by_user.contains(kBob));
}

TEST(PersonEvent, StatusAloneDoesNotSpread) {
  EventBench bench;
  bench.know_person(kAda, "Ada");
  bench.state().session.picture_keys[std::string(kAda)] = "null null";
  MemberRecord member;
  member.user_id = std::string(kAda);
  member.nickname = "Ada";
  bench.state().members.cache[std::string(kServer)].push_back(share(member));
  bench.apply("person", person(kAda, R"(,"status":"away for lunch","flags":4)"));
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"profile:" + std::string(kAda)});

  bench.apply("person", fmt::format(R"({{"user":"{}","name":"Ada L."}})", kAda));
  EXPECT_EQ(bench.change_names(), (std::vector<std::string>{"profile:" + std::string(kAda),
                                                            "members:" + std::string(kServer)}));
  EXPECT_EQ(bench.state().members.cache.at(std::string(kServer))[0]->nickname, "Ada L.");
}

TEST(PersonEvent, OwnFlagsAndProfileReachTheSession) {
  EventBench bench;
  bench.know_person(kMe, "Me");
  bench.state().session.picture_keys[std::string(kMe)] = "null null";
  bench.apply("person", fmt::format(R"({{"user":"{}","name":"Me","flags":8}})", kMe));
  EXPECT_EQ(bench.state().auth.flags, 8u);
  EXPECT_EQ(bench.change_names(),
            (std::vector<std::string>{"profile:" + std::string(kMe), "auth"}));
  bench.apply("person", fmt::format(R"({{"user":"{}","name":"Me!","flags":8}})", kMe));
  EXPECT_EQ(bench.state().auth.nickname, "Me!");
}

TEST(AccountEvents, ConfigOfAnotherOriginIsQueuedOwnIsNot) {
  EventBench bench;
  FollowUps follow_ups;
  EventContext ctx{bench.state(), bench.view(), follow_ups, "this-client", bench.now()};
  apply_config(ctx, line::Config{"this-client", "{}"});
  EXPECT_TRUE(follow_ups.empty());
  apply_config(ctx, line::Config{"", R"({"a":1})"});
  ASSERT_EQ(follow_ups.size(), 1u);
  EXPECT_EQ(follow_ups[0], FollowUp(ApplyConfig{R"({"a":1})"}));
}

TEST(AccountEvents, ConfigOfAnotherClientIsReadAfterTheEvent) {
  EventBench bench;
  bench.apply("config", R"({"origin":"other-client","config":"{\"invisible\":true} "})");
  EXPECT_TRUE(bench.state().settings.invisible);
  bench.apply("config", R"({"origin":"other-client","config":"{\"invisible\":false} x"})");
  EXPECT_TRUE(bench.state().settings.invisible) << "a text that does not read is dropped";
  bench.apply("config", R"({"origin":"this-client","config":"{\"invisible\":false}"})");
  EXPECT_TRUE(bench.state().settings.invisible) << "this client's own change is applied already";
}

TEST(AccountEvents, AccountRevisionCountsEveryRecordUnlocksKeptWhenLeftOut) {
  EventBench bench;
  bench.apply("account",
              R"({"level":"new","email":"a@b.example","limits":[1,2,3,4],"unlocks":[5,6,7,8]})");
  bench.apply("account", R"({"level":"new","limits":[1,2,3,4]})");
  EXPECT_EQ(bench.state().auth.account_version, 2u);
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"auth"});
  ASSERT_TRUE(bench.state().auth.account);
  EXPECT_FALSE(bench.state().auth.account->unlocks);
  ASSERT_TRUE(bench.state().auth.unlocks);
  EXPECT_EQ(bench.state().auth.unlocks->file_bytes, 5u);
  EXPECT_EQ(bench.state().auth.email, "a@b.example") << "a record without e-mail keeps it";
}

std::string friend_event(std::string_view user, std::string_view why, std::string_view rest = "") {
  return fmt::format(
      R"({{"user":"{0}","why":"{1}","name":"{0}","avatar":"https://media.example/a.png"{2}}})",
      user, why, rest);
}

TEST(FriendEvent, RequestGoesFirstWithItsArrivalTime) {
  EventBench bench;
  bench.apply("friend", friend_event(kBob, "request", R"(,"at":1000000)"));
  bench.apply("friend", friend_event(kAda, "request", R"(,"at":5000000)"));
  bench.apply("friend", friend_event(kBob, "request"));
  const auto& pending = bench.state().social.pending_requests;
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].requester_id, kBob);
  EXPECT_EQ(pending[0].created_at, millis_text(bench.now()));
  EXPECT_EQ(pending[1].created_at, "1970-01-01T00:00:05.000000Z");
  const auto toasts = bench.toasts();
  ASSERT_EQ(toasts.size(), 2u) << "the same toast for Bob is pending once";
  EXPECT_EQ(toasts[0].kind, static_cast<std::uint8_t>(ToastKind::friend_request));
  EXPECT_EQ(toasts[0].icon, "https://media.example/a.png");
}

TEST(FriendEvent, AcceptedAndAddedMakeFriendsOnce) {
  EventBench bench;
  auto& social = bench.state().social;
  social.sent_requests.push_back(
      api::SentFriendRequestDto{std::string(kAda), {}, {}, {}, {}, {}, "t"});
  bench.apply("friend", friend_event(kAda, "accepted"));
  bench.apply("friend", friend_event(kAda, "accepted"));
  EXPECT_EQ(social.friends, std::vector<std::string>{std::string(kAda)});
  EXPECT_TRUE(social.sent_requests.empty());
  EXPECT_EQ(bench.toasts().size(), 1u);
  EXPECT_EQ(bench.state().profiles.find(kAda)->presence, kPresenceOffline);

  bench.apply("friend", friend_event(kBob, "added", R"(,"presence":"invisible")"));
  EXPECT_EQ(social.friends.size(), 2u);
  EXPECT_TRUE(bench.toasts().empty());
  EXPECT_EQ(bench.state().profiles.find(kBob)->presence, kPresenceInvisible);
}

TEST(FriendEvent, EndingsAndUnknownWords) {
  EventBench bench;
  auto& social = bench.state().social;
  social.friends = {std::string(kAda)};
  social.pending_requests.push_back(
      api::FriendRequestDto{std::string(kBob), {}, {}, {}, {}, {}, "t"});
  bench.apply("friend", friend_event(kBob, "dropped"));
  bench.apply("friend", friend_event(kAda, "removed"));
  bench.apply("friend", friend_event(kAda, "declined"));
  EXPECT_TRUE(social.friends.empty());
  EXPECT_TRUE(social.pending_requests.empty());
  EXPECT_EQ(bench.change_names(), std::vector<std::string>{"social"});
  bench.apply("friend", friend_event(kAda, "befriended"));
  EXPECT_TRUE(bench.changes().empty());
}

TEST(BlockEvent, BlockMasksAndUnblockRestoresTheBlockedProfile) {
  EventBench bench;
  bench.know_person(kAda, "Ada");
  auto& social = bench.state().social;
  social.friends = {std::string(kAda)};
  bench.apply(
      "block",
      fmt::format(
          R"({{"user":"{}","on":true,"name":"Ada","avatar":"https://media.example/a.png","avatarColor":"#fff"}})",
          kAda));
  EXPECT_TRUE(social.friends.empty());
  ASSERT_EQ(social.blocked.size(), 1u);
  EXPECT_TRUE(bench.state().profiles.is_masked(kAda));
  EXPECT_EQ(bench.state().profiles.find(kAda)->nickname, "Blocked");
  EXPECT_EQ(bench.change_names(),
            (std::vector<std::string>{"social", "profile:" + std::string(kAda)}));

  bench.apply("block", fmt::format(R"({{"user":"{}","on":true}})", kAda));
  EXPECT_EQ(social.blocked.size(), 1u) << "blocking twice changes nothing";
  EXPECT_EQ(bench.change_names(),
            (std::vector<std::string>{"social", "profile:" + std::string(kAda)}));

  bench.apply("block", fmt::format(R"({{"user":"{}","on":false}})", kAda));
  EXPECT_TRUE(social.blocked.empty());
  EXPECT_FALSE(social.blocked_ids.contains(kAda));
  const KnownPerson* ada = bench.state().profiles.find(kAda);
  EXPECT_EQ(ada->nickname, "Ada");
  EXPECT_EQ(ada->avatar_url, "https://media.example/a.png");
  EXPECT_EQ(ada->avatar_color, "#fff");
}

}  // namespace
}  // namespace tivak::core
