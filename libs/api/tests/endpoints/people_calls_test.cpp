// Profiles and their pictures, friends and blocks, DMs and the notification inbox.

#include "api/api/dm/dm_calls.hpp"
#include "api/api/inbox/notification_calls.hpp"
#include "api/api/profile/profile_calls.hpp"
#include "api/api/social/social_calls.hpp"
#include "endpoint_test.hpp"

namespace tivak::api::testing {
namespace {

using PeopleCalls = EndpointTest;

constexpr const char* kProfile = R"({"userId":"u1","nickname":"Ada","flags":3})";

TEST_F(PeopleCalls, ProfileEdits) {
  struct Case {
    const char* name;
    std::function<ApiOperation<UserProfile>()> call;
    const char* target;
    const char* body;
    const char* label;
  };
  const std::vector<Case> cases{
      {"nickname", [&] { return profile::update_nickname(*api, "Ada"); }, "/api/users/me/nickname",
       R"({"nickname":"Ada"})", "net.profile.updateNickname"},
      {"no status", [&] { return profile::update_status(*api, std::nullopt); },
       "/api/users/me/status", R"({"status":null})", "net.profile.updateStatus"},
      {"empty status", [&] { return profile::update_status(*api, ""); }, "/api/users/me/status",
       R"({"status":""})", "net.profile.updateStatus"},
      {"colours", [&] { return profile::update_colors(*api, std::nullopt, "#fff"); },
       "/api/users/me/colors", R"({"bannerColor":null,"avatarColor":"#fff"})", ""},
      {"default avatar", [&] { return profile::set_default_avatar(*api, "https://a.test/1.png"); },
       "/api/users/me/avatar/default", R"({"url":"https://a.test/1.png"})",
       "net.profile.setDefaultAvatar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service->answer_once("PATCH", c.target, Answer::json(200, kProfile));
    auto done = run(c.call());
    ASSERT_TRUE(done) << done.error().text();
    EXPECT_EQ(done->nickname, "Ada");
    expect_api_request(only_request(), "PATCH", c.target, c.body);
    service->answer_once("PATCH", c.target, Answer::json(409, "{}"));
    EXPECT_EQ(label_of(run(c.call()).error()), c.label);
    service->answer_once("PATCH", c.target, Answer::json(200, R"({"userId":null})"));
    decode_of(run(c.call()).error());
    new_requests();
  }
}

TEST_F(PeopleCalls, PublicProfilesAndDefaultAvatars) {
  service->answer_once("GET", "/api/users/u%2F1%3F",
                       Answer::json(200, R"({"roles":[1],"presence":"away"})"));
  auto other = run(profile::public_profile(*api, "u/1?"));
  ASSERT_TRUE(other) << other.error().text();
  EXPECT_EQ(other->user_id, "");
  EXPECT_EQ(other->presence, "away");
  expect_api_request(only_request(), "GET", "/api/users/u%2F1%3F");
  for (const char* body : {"", R"({"flags":-1})", R"({"flags":4294967296})", R"({"activity":{}})",
                           R"({"nickname":"a","nickname":"b"})", "{} x"}) {
    service->answer_once("GET", "/api/users/u1", Answer::json(200, body));
    auto broken = run(profile::public_profile(*api, "u1"));
    ASSERT_FALSE(broken) << body;
    EXPECT_TRUE(decode_of(broken.error()).text.starts_with("GET /api/users/u1: "));
  }
  new_requests();

  service->answer_once("GET", "/api/users/default-avatars", Answer::json(200, R"(["b","a"])"));
  auto avatars = run(profile::default_avatars(*api));
  ASSERT_TRUE(avatars) << avatars.error().text();
  EXPECT_EQ(*avatars, (std::vector<std::string>{"b", "a"}));
  service->answer_once("GET", "/api/users/default-avatars", Answer::json(200, R"(["a",1])"));
  decode_of(run(profile::default_avatars(*api)).error());
}

TEST_F(PeopleCalls, PictureUploads) {
  service->answer("POST", "/api/users/me/avatar", Answer::json(200, kProfile));
  for (std::optional<std::string> colour :
       {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    EXPECT_TRUE(run(profile::upload_avatar(*api, upload::UploadFile{"a.png", "", {}}, colour)));
    auto request = only_request();
    EXPECT_EQ(request.body.find("bannerColor"), std::string::npos);
    EXPECT_NE(request.body.find(R"(name="file"; filename="a.png")"), std::string::npos);
  }
  EXPECT_TRUE(
      run(profile::upload_avatar(*api, upload::UploadFile{"a.png", "P", "image/png"}, "#123")));
  auto request = only_request();
  EXPECT_LT(request.body.find(R"(name="file")"), request.body.find(R"(name="bannerColor")"));
  EXPECT_FALSE(request.header("Accept-Language"));

  service->answer_once("POST", "/api/users/me/banner", Answer::empty(401));
  auto refused = run(profile::upload_banner(*api, upload::UploadFile{"b.png", "P", {}}));
  EXPECT_EQ(label_of(refused.error()), "net.profile.uploadBanner");
  EXPECT_EQ(new_requests(), 1u);
}

TEST_F(PeopleCalls, FriendsRequestsAndBlocks) {
  service->answer_once(
      "GET", "/api/friendships/friends",
      Answer::json(200,
                   R"([{"userId":"u2","presence":"away","activity":"{\"kind\":\"words\"}"},{}])"));
  auto friends = run(social::friends(*api));
  ASSERT_TRUE(friends) << friends.error().text();
  ASSERT_EQ(friends->size(), 2u);
  EXPECT_EQ((*friends)[0].activity, R"({"kind":"words"})");
  for (const char* body : {"", R"([{"activity":{}}])", R"([{"userId":null}])",
                           R"([{"status":"a","status":"b"}])", "[]\f"}) {
    service->answer_once("GET", "/api/friendships/friends", Answer::json(200, body));
    ASSERT_FALSE(run(social::friends(*api))) << body;
  }
  service->answer_once("GET", "/api/friendships/requests", Answer::json(200, "[]"));
  EXPECT_TRUE(run(social::friend_requests(*api)));
  service->answer_once("GET", "/api/friendships/sent-requests",
                       Answer::json(200, R"([{"addresseeId":"u3","status":"x"}])"));
  EXPECT_EQ(run(social::sent_friend_requests(*api)).value().at(0).addressee_id, "u3");
  new_requests();

  service->answer_once("POST", "/api/friendships/request", Answer::empty(200));
  EXPECT_TRUE(run(social::send_friend_request(*api, "abc")));
  expect_api_request(only_request(), "POST", "/api/friendships/request",
                     R"({"addresseeId":"abc"})");
  service->answer_once("POST", "/api/friendships/u%2F2/accept", Answer::text(200, " \n"));
  EXPECT_TRUE(run(social::accept_friend_request(*api, "u/2")));
  expect_api_request(only_request(), "POST", "/api/friendships/u%2F2/accept");
  service->answer_once("POST", "/api/friendships/u2/accept", Answer::text(200, "OK"));
  decode_of(run(social::accept_friend_request(*api, "u2")).error());
  service->answer_once("POST", "/api/friendships/u2/decline", Answer::text(200, "OK"));
  EXPECT_TRUE(run(social::decline_friend_request(*api, "u2")));
  new_requests();

  struct Case {
    const char* name;
    std::function<ApiOperation<void>()> call;
    const char* method;
    const char* target;
    const char* label;
  };
  const std::vector<Case> labelled{
      {"send", [&] { return social::send_friend_request(*api, "u2"); }, "POST",
       "/api/friendships/request", "net.social.sendFriendRequest"},
      {"accept", [&] { return social::accept_friend_request(*api, "u2"); }, "POST",
       "/api/friendships/u2/accept", "net.social.acceptFriendRequest"},
      {"decline", [&] { return social::decline_friend_request(*api, "u2"); }, "POST",
       "/api/friendships/u2/decline", "net.social.declineFriendRequest"},
      {"withdraw", [&] { return social::withdraw_friend_request(*api, "u2"); }, "POST",
       "/api/friendships/u2/withdraw", "net.social.withdrawFriendRequest"},
      {"remove", [&] { return social::remove_friend(*api, "u2"); }, "DELETE", "/api/friendships/u2",
       "net.social.removeFriend"},
      {"unblock", [&] { return social::unblock_user(*api, "u2"); }, "DELETE", "/api/blocks/u2", ""},
  };
  for (const auto& c : labelled) {
    SCOPED_TRACE(c.name);
    service->answer_once(c.method, c.target, Answer::json(403, "{}"));
    EXPECT_EQ(label_of(run(c.call()).error()), c.label);
    EXPECT_EQ(only_request().method, c.method);
  }

  service->answer_once("POST", "/api/blocks/u2", Answer::json(200, R"({"userId":"u2"})"));
  auto block = run(social::block_user(*api, "u2"));
  ASSERT_TRUE(block) << block.error().text();
  EXPECT_EQ(block->created_at, "");
  service->answer_once("POST", "/api/blocks/u2", Answer::json(403, "{}"));
  EXPECT_EQ(label_of(run(social::block_user(*api, "u2")).error()), "net.social.blockUser");
}

TEST_F(PeopleCalls, Conversations) {
  constexpr const char* kDm = R"({"channelId":"d1","kind":"group"})";
  struct Case {
    const char* name;
    std::function<ApiOperation<DmConversationDto>()> call;
    const char* method;
    const char* target;
    const char* body;
    const char* label;
  };
  const std::vector<Case> cases{
      {"create", [&] { return dm::create_dm(*api, "abc"); }, "POST", "/api/dms",
       R"({"otherUserId":"abc"})", "net.dm.createDm"},
      {"open", [&] { return dm::open_existing_dm(*api, "abc"); }, "POST", "/api/dms/open",
       R"({"otherUserId":"abc"})", "net.dm.openExistingDm"},
      {"add", [&] { return dm::add_group_dm_members(*api, "d/1", {}); }, "POST",
       "/api/dms/d%2F1/members", R"({"userIds":[]})", "net.dm.addGroupDmMembers"},
      {"rename", [&] { return dm::rename_group_dm(*api, "d1", "Owls"); }, "PUT", "/api/dms/d1/name",
       R"({"name":"Owls"})", "net.dm.renameGroupDm"},
      {"expand",
       [&] {
         return dm::expand_dm_call(*api, "d1", {"u3", "u2"});
       },
       "POST", "/api/dms/d1/expand-call", R"({"inviteeIds":["u3","u2"]})", "net.dm.expandDmCall"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service->answer_once(c.method, c.target, Answer::json(200, kDm));
    auto done = run(c.call());
    ASSERT_TRUE(done) << done.error().text();
    EXPECT_EQ(done->kind, "group");
    expect_api_request(only_request(), c.method, c.target, c.body);
    service->answer_once(c.method, c.target, Answer::text(200, " \n"));
    decode_of(run(c.call()).error());
    service->answer_once(c.method, c.target, Answer::json(403, "{}"));
    EXPECT_EQ(label_of(run(c.call()).error()), c.label);
    new_requests();
  }

  service->answer_once("GET", "/api/dms/unread", Answer::json(200, R"({"a":1,"a":2,"b":0})"));
  auto unread = run(dm::dms_unread(*api));
  ASSERT_TRUE(unread) << unread.error().text();
  EXPECT_EQ(unread->size(), 2u);
  EXPECT_EQ(unread->begin()->second, 2u);
  for (const char* body : {R"({"a":-1})", R"({"a":1.5})", R"({"a":4294967296})", "[]"}) {
    service->answer_once("GET", "/api/dms/unread", Answer::json(200, body));
    ASSERT_FALSE(run(dm::dms_unread(*api))) << body;
  }
  service->answer_once("GET", "/api/dms", Answer::json(200, R"([{"channelId":"d1","members":7}])"));
  EXPECT_TRUE(decode_of(run(dm::dms(*api)).error()).text.starts_with("GET /api/dms: "));
  new_requests();

  service->answer_once("DELETE", "/api/dms/d1", Answer::text(200, "x"));
  EXPECT_TRUE(run(dm::close_dm(*api, "d1")));
  service->answer_once("DELETE", "/api/dms/d1/members/me", Answer::json(403, "{}"));
  EXPECT_EQ(label_of(run(dm::leave_group_dm(*api, "d1")).error()), "");
  EXPECT_EQ(new_requests(), 2u);
}

TEST_F(PeopleCalls, NotificationInbox) {
  service->answer_once(
      "GET", "/api/notifications",
      Answer::json(200, R"([{"id":"n1","type":"mention","payload":{"b":[1],"a":null}},{}])"));
  auto list = run(inbox::notifications(*api));
  ASSERT_TRUE(list) << list.error().text();
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ(base::json::dump((*list)[0].payload), R"({"b":[1],"a":null})");
  EXPECT_TRUE((*list)[1].payload.is_null());
  for (const char* body : {"", R"([{"id":null}])", R"([{"type":"a","type":"b"}])"}) {
    service->answer_once("GET", "/api/notifications", Answer::json(200, body));
    ASSERT_FALSE(run(inbox::notifications(*api))) << body;
  }
  new_requests();

  service->answer("POST", "/api/notifications/read", Answer::text(200, "x"));
  EXPECT_TRUE(run(inbox::mark_notifications_read(*api, std::nullopt)));
  expect_api_request(only_request(), "POST", "/api/notifications/read", R"({"ids":null})");
  EXPECT_TRUE(run(inbox::mark_notifications_read(*api, std::vector<std::string>{"a", "b"})));
  expect_api_request(only_request(), "POST", "/api/notifications/read", R"({"ids":["a","b"]})");
  service->answer("DELETE", "/api/notifications/a%2Fb", Answer::empty(204));
  EXPECT_TRUE(run(inbox::delete_notification(*api, "a/b")));
  expect_api_request(only_request(), "DELETE", "/api/notifications/a%2Fb");
  service->answer("DELETE", "/api/notifications", Answer::json(500, "{}"));
  EXPECT_EQ(label_of(run(inbox::clear_notifications(*api)).error()), "");
  expect_api_request(only_request(), "DELETE", "/api/notifications");
}

}  // namespace
}  // namespace tivak::api::testing
