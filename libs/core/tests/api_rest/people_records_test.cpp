#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/api_rest/clip_record.hpp"
#include "core/api_rest/friend_record.hpp"
#include "core/api_rest/member_records.hpp"
#include "core/api_rest/public_profile.hpp"
#include "rest_reading.hpp"

namespace tivak::core {
namespace {

using testing::by_value;
using testing::outcome;
using testing::shape_outcome;

template <class Answer>
Answer answer(const std::string& text) {
  return base::json::from_text<Answer>(text).value();
}

TEST(MemberConversion, PresenceWordsAndDefaults) {
  const auto members = to_core(answer<std::vector<api::Member>>(
      R"([{"userId":"u"},{"userId":"v","presence":"mobile","flags":6,"roleIds":["r"]},)"
      R"({"presence":"Mobile","activity":"{\"kind\":\"music\",\"title\":\"t\"}"}])"));
  ASSERT_TRUE(members) << members.error().text();
  ASSERT_EQ(members->size(), 3u);
  MemberRecord only_user;
  only_user.user_id = "u";
  EXPECT_EQ((*members)[0], only_user);
  EXPECT_EQ((*members)[0].presence, kPresenceOffline);
  EXPECT_EQ((*members)[1].presence, kPresenceMobile);
  EXPECT_EQ((*members)[1].flags, 6u);
  EXPECT_EQ((*members)[1].role_ids, std::vector<std::string>{"r"});
  EXPECT_EQ((*members)[2].presence, kPresenceOffline);
  EXPECT_EQ((*members)[2].activity, R"({"kind":"music","title":"t"})");

  EXPECT_EQ(outcome(by_value<MemberRecord>(R"({"presence":"away"})")), "missing field `userId`");
  EXPECT_EQ(by_value<MemberRecord>(R"({"userId":"u","joinedAt":null,"flags":null})")->joined_at,
            "");
}

TEST(MemberConversion, PresenceMapAndPage) {
  const auto presence = to_core(answer<api::MemberPresenceMap>(
      R"({"u1":{},"u2":["away",null],"u3":{"presence":"dnd","activity":"x"}})"));
  ASSERT_TRUE(presence);
  EXPECT_EQ(*presence,
            (PresenceMap{
                {"u1", {"", std::nullopt}}, {"u2", {"away", std::nullopt}}, {"u3", {"dnd", "x"}}}));

  const auto page = to_core(answer<api::MemberPage>(
      R"({"members":[{"userId":"a","presence":"online"}],"groups":[["online",1]],"me":null})"));
  ASSERT_TRUE(page) << page.error().text();
  EXPECT_EQ(page->members.front().presence, kPresenceOnline);
  EXPECT_EQ(page->groups.front(), (api::MemberGroupCount{"online", 1}));
  EXPECT_FALSE(page->me);
  const auto with_me = to_core(answer<api::MemberPage>(R"({"me":{"presence":"away"}})"));
  ASSERT_TRUE(with_me);
  EXPECT_EQ(with_me->me->presence, kPresenceAway);
  EXPECT_EQ(*to_core(api::MemberPage{}), MemberPageRecord{});
}

TEST(FriendConversion, PresenceCodesAndRequiredUser) {
  const auto friends = to_core(answer<std::vector<api::FriendDto>>(
      R"([{"userId":"a","presence":"away"},{"presence":"Away"},{"presence":"offline"},{}])"));
  ASSERT_TRUE(friends) << friends.error().text();
  const std::vector<PresenceCode> codes = {kPresenceAway, kPresenceOffline, kPresenceOffline,
                                           kPresenceOffline};
  for (std::size_t i = 0; i < codes.size(); ++i)
    EXPECT_EQ((*friends)[i].presence, codes[i]) << i;
  EXPECT_EQ((*friends)[1].user_id, "");
  EXPECT_EQ(outcome(by_value<std::vector<FriendDto>>(R"([{"presence":"away"}])")),
            "missing field `userId`");
  EXPECT_EQ(outcome(by_value<std::vector<FriendDto>>(R"([{"userId":"u","presence":1}])")),
            "invalid type: integer `1`, expected a string");
  EXPECT_TRUE(to_core(std::vector<api::FriendDto>{})->empty());
}

TEST(ProfileConversion, SevenValuesCarryOver) {
  const auto profile = PublicProfile::from_user_profile(
      answer<api::UserProfile>(R"({"nickname":"Ann","status":"hi","flags":7})"));
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->user_id, "");
  EXPECT_EQ(profile->nickname, "Ann");
  EXPECT_EQ(profile->status, "hi");
  EXPECT_FALSE(profile->flags);
  EXPECT_FALSE(profile->presence);
  EXPECT_FALSE(profile->activity);

  EXPECT_EQ(outcome(by_value<PublicProfile>("[]")),
            "invalid length 0, expected struct PublicProfile with 10 elements");
  EXPECT_EQ(outcome(by_value<PublicProfile>(R"({"userId":"u","flags":-1})")),
            "invalid value: integer `-1`, expected u32");
  EXPECT_EQ(outcome(by_value<PublicProfile>(R"({"userId":"u","flags":4294967296})")),
            "invalid value: integer `4294967296`, expected u32");
  EXPECT_EQ(by_value<PublicProfile>(R"({"userId":"u","flags":4294967295})")->flags, 4294967295u);
}

TEST(ClipConversion, ServiceClipCarriesOver) {
  auto clip = answer<api::ClipDto>(R"({"id":"c","url":"u","sizeMb":12})");
  const auto core = to_core(clip);
  ASSERT_TRUE(core) << core.error().text();
  EXPECT_EQ(core->size_mb, 12.0);
  EXPECT_EQ(core->content_type, "");
  EXPECT_FALSE(core->duration_seconds);

  clip.size_mb = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(to_core(clip)->size_mb);
  const auto empty = to_core(api::ClipDto{});
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->id, "");
  EXPECT_EQ(outcome(by_value<ClipDto>(R"({"id":"c","createdAt":""})")), "missing field `url`");
}

}  // namespace
}  // namespace tivak::core
