// Members, member pages and roles, the role endpoints, and bans.

#include "api/api/members/member_calls.hpp"
#include "endpoint_test.hpp"

namespace tivak::api::testing {
namespace {

namespace members = api::members;

using MemberCalls = EndpointTest;

TEST_F(MemberCalls, ReadsOfMembers) {
  service->answer_once("GET", "/api/servers/s1/members?limit=100&offset=0",
                       Answer::json(200, R"({"members":[{"userId":"u1","presence":"mobile"}],
                         "groups":[["online",3],["offline"]],"me":null,"x":1})"));
  auto page = run(members::member_page(*api, "s1", 0));
  ASSERT_TRUE(page) << page.error().text();
  ASSERT_EQ(page->groups.size(), 2u);
  EXPECT_EQ(page->groups[0].count, 3u);
  EXPECT_EQ(page->groups[1].count, 0u);
  EXPECT_FALSE(page->me);
  expect_api_request(only_request(), "GET", "/api/servers/s1/members?limit=100&offset=0");

  service->answer_once("GET", "/api/servers/s1/members?ids=u1,u%2C2",
                       Answer::json(200, R"([{"userId":"u1"}])"));
  auto some = run(members::members_by_id(*api, "s1", {"u1", "u,2"}));
  ASSERT_TRUE(some) << some.error().text();
  expect_api_request(only_request(), "GET", "/api/servers/s1/members?ids=u1,u%2C2");
  service->answer_once("GET", "/api/servers/s1/members?ids=", Answer::json(200, "[]"));
  EXPECT_TRUE(run(members::members_by_id(*api, "s1", {})));
  expect_api_request(only_request(), "GET", "/api/servers/s1/members?ids=");

  service->answer_once(
      "GET", "/api/servers/s1/members/presence",
      Answer::json(200, R"({"u1":["away",null],"u2":{},"u1":{"presence":"dnd"}})"));
  auto presence = run(members::members_presence(*api, "s1"));
  ASSERT_TRUE(presence) << presence.error().text();
  ASSERT_EQ(presence->size(), 2u);
  EXPECT_EQ(presence->begin()->second.presence, "dnd");
  only_request();

  for (const char* body :
       {"", R"({"members":null})", R"({"groups":null})", R"({"members":[{"userId":null}]})",
        R"({"members":[{"flags":-1}]})", R"({"members":[{"roleIds":null}]})"}) {
    service->answer_once("GET", "/api/servers/s2/members?limit=100&offset=100",
                         Answer::json(200, body));
    auto broken = run(members::member_page(*api, "s2", 100));
    ASSERT_FALSE(broken) << body;
    EXPECT_TRUE(decode_of(broken.error())
                    .text.starts_with("GET /api/servers/s2/members?limit=100&offset=100: "));
  }
  new_requests();
  service->answer("GET", "/api/servers/s3/members/presence", Answer::json(403, "{}"));
  EXPECT_EQ(label_of(run(members::members_presence(*api, "s3")).error()), "");
}

TEST_F(MemberCalls, MemberAndRoleWritesSendTheirBodiesAndLabels) {
  constexpr const char* kRole = R"({"id":"r1","position":-3})";
  RoleFields fields{"Mods", std::nullopt, 8, false, true};
  struct Case {
    const char* name;
    std::function<ApiOperation<void>()> call;
    const char* method;
    const char* target;
    const char* answer;
    const char* body;
    const char* label;
  };
  auto dropped = [](auto operation) -> ApiOperation<void> {
    auto done = co_await std::move(operation);
    if (!done) co_return std::unexpected(done.error());
    co_return ApiResult<void>{};
  };
  const std::vector<Case> cases{
      {"kick", [&] { return members::kick_member(*api, "s1", "u1"); }, "DELETE",
       "/api/servers/s1/members/u1", "", "", "net.members.kickMember"},
      {"roles", [&] { return dropped(members::set_member_roles(*api, "s1", "u1", {})); }, "PUT",
       "/api/servers/s1/members/u1/roles", R"(["r1"])", R"({"roleIds":[]})",
       "net.members.setMemberRoles"},
      {"create role", [&] { return dropped(members::create_role(*api, "s1", fields)); }, "POST",
       "/api/servers/s1/roles", kRole,
       R"({"name":"Mods","color":null,"permissions":8,"administrator":false,"isHoisted":true})",
       "net.roles.createRole"},
      {"update role", [&] { return dropped(members::update_role(*api, "s1", "r1", fields)); },
       "PATCH", "/api/servers/s1/roles/r1", kRole,
       R"({"name":"Mods","color":null,"permissions":8,"administrator":false,"isHoisted":true})",
       "net.roles.updateRole"},
      {"delete role", [&] { return members::delete_role(*api, "s1", "r1"); }, "DELETE",
       "/api/servers/s1/roles/r1", "not json", "", "net.roles.deleteRole"},
      {"reorder",
       [&] {
         return dropped(members::reorder_roles(*api, "s1", {{"r1", -1}, {"r2", 2}}));
       },
       "PUT", "/api/servers/s1/roles/positions", "[]",
       R"({"ordering":[{"id":"r1","position":-1},{"id":"r2","position":2}]})",
       "net.roles.reorderRoles"},
      {"ban", [&] { return members::ban_member(*api, "s1", "u2", std::nullopt); }, "PUT",
       "/api/servers/s1/bans/u2", R"({"userId":"u2"})", R"({"reason":null})", "net.bans.banMember"},
      {"ban why", [&] { return members::ban_member(*api, "s1", "u2", "spam"); }, "PUT",
       "/api/servers/s1/bans/u2", R"({"userId":"u2"})", R"({"reason":"spam"})",
       "net.bans.banMember"},
      {"unban", [&] { return members::unban_member(*api, "s1", "u2"); }, "DELETE",
       "/api/servers/s1/bans/u2", "", "", "net.bans.unbanMember"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service->answer_once(c.method, c.target, Answer::text(200, c.answer, "application/json"));
    auto done = run(c.call());
    EXPECT_TRUE(done) << done.error().text();
    expect_api_request(only_request(), c.method, c.target, c.body);
    service->answer_once(c.method, c.target, Answer::json(403, "{}"));
    auto refused = run(c.call());
    ASSERT_FALSE(refused);
    EXPECT_EQ(label_of(refused.error()), c.label);
    only_request();
  }
  // A ban whose answer is empty reads as no ban record.
  service->answer_once("PUT", "/api/servers/s1/bans/u2", Answer::empty(200));
  decode_of(run(members::ban_member(*api, "s1", "u2", std::nullopt)).error());
}

TEST_F(MemberCalls, RoleAndBanLists) {
  service->answer_once(
      "GET", "/api/servers/s1/roles",
      Answer::json(200, R"([{},{"id":"r1","color":null,"memberCount":null,"position":-2}])"));
  auto roles = run(members::server_roles(*api, "s1"));
  ASSERT_TRUE(roles) << roles.error().text();
  ASSERT_EQ(roles->size(), 2u);
  EXPECT_EQ((*roles)[1].position, -2);
  expect_api_request(only_request(), "GET", "/api/servers/s1/roles");
  for (const char* body : {"", "{}", R"([{"name":null}])", R"([{"permissions":-1}])", "[{}, 1]"}) {
    service->answer_once("GET", "/api/servers/s1/roles", Answer::json(200, body));
    ASSERT_FALSE(run(members::server_roles(*api, "s1"))) << body;
  }
  new_requests();

  service->answer_once("GET", "/api/servers/s1/bans",
                       Answer::json(200, R"([{"userId":"u2","reason":null},{}])"));
  auto bans = run(members::server_bans(*api, "s1"));
  ASSERT_TRUE(bans) << bans.error().text();
  ASSERT_EQ(bans->size(), 2u);
  EXPECT_EQ((*bans)[1].user_id, "");
  expect_api_request(only_request(), "GET", "/api/servers/s1/bans");
  service->answer_once("GET", "/api/servers/s1/bans", Answer::json(200, R"([{"userId":null}])"));
  decode_of(run(members::server_bans(*api, "s1")).error());
  service->answer_once("GET", "/api/servers/s1/bans", Answer::json(403, "{}"));
  EXPECT_EQ(label_of(run(members::server_bans(*api, "s1")).error()), "");
}

}  // namespace
}  // namespace tivak::api::testing
