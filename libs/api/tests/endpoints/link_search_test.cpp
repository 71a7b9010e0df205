// Call links and their preview, the invite preview, and the three searches.

#include "api/api/call_links/call_link_calls.hpp"
#include "api/api/search/search_calls.hpp"
#include "api/api/servers/invite_calls.hpp"
#include "endpoint_test.hpp"

namespace tivak::api::testing {
namespace {

namespace call_links = api::call_links;
namespace search = api::search;

using LinkAndSearchCalls = EndpointTest;

TEST_F(LinkAndSearchCalls, CallLinkCodes) {
  struct Case {
    const char* body;
    std::optional<std::string> code;  // none: a decode error
  };
  for (const auto& c : std::vector<Case>{{R"({"code":"ab12"})", "ab12"},
                                         {"{}", ""},
                                         {R"(["xy"])", "xy"},
                                         {R"({"code":null})", std::nullopt},
                                         {"", std::nullopt}}) {
    service->answer_once("POST", "/api/calls/call%201/link", Answer::json(200, c.body));
    auto code = run(call_links::call_link(*api, "call 1"));
    expect_api_request(only_request(), "POST", "/api/calls/call%201/link");
    if (!c.code) {
      ASSERT_FALSE(code) << c.body;
      decode_of(code.error());
      continue;
    }
    ASSERT_TRUE(code) << code.error().text();
    EXPECT_EQ(*code, *c.code);
  }
  service->answer("POST", "/api/calls/c1/link", Answer::json(409, "{}"));
  auto refused = run(call_links::call_link(*api, "c1"));
  EXPECT_EQ(label_of(refused.error()), "net.callLinks.getCallLink");
}

TEST_F(LinkAndSearchCalls, TakingALinkGivesItsServerOrConversation) {
  const std::string target = "/api/calls/link/a%2Fb%20%C3%A9/take";
  struct Case {
    const char* body;
    bool server, conversation;
  };
  for (const auto& c : std::vector<Case>{
           {R"({"channelId":"v1","server":{"id":"s1","name":"Home","ownerId":"u1"}})", true, false},
           {R"({"channelId":"v1","conversation":{"channelId":"d1","kind":"group"}})", false, true},
           {R"({"channelId":"v1","server":{"id":"s1"},"conversation":{"channelId":"d1"}})", true,
            true},
           {R"({"server":null,"conversation":null})", false, false}}) {
    service->answer_once("POST", target, Answer::json(200, c.body));
    auto taken = run(call_links::take_call_link(*api, "a/b é"));
    ASSERT_TRUE(taken) << taken.error().text();
    EXPECT_EQ(taken->server.has_value(), c.server) << c.body;
    EXPECT_EQ(taken->conversation.has_value(), c.conversation) << c.body;
    expect_api_request(only_request(), "POST", target);
  }
  service->answer_once("POST", target, Answer::json(200, R"({"channelId":null})"));
  auto broken = run(call_links::take_call_link(*api, "a/b é"));
  EXPECT_EQ(decode_of(broken.error()).text.substr(0, target.size() + 6), "POST " + target + ":");
  service->answer_once("POST", target, Answer::json(404, "{}"));
  auto refused = run(call_links::take_call_link(*api, "a/b é"));
  EXPECT_EQ(label_of(refused.error()), "net.callLinks.takeCallLink");
}

TEST_F(LinkAndSearchCalls, PreviewsKeepEveryFaceInOrder) {
  service->answer_once("GET", "/api/calls/link/a%20b",
                       Answer::json(200, R"({"serverName":null,"inCall":[{"nickname":"Ann"}]})"));
  auto call = run(call_links::call_link_preview(*api, "a b"));
  ASSERT_TRUE(call) << call.error().text();
  EXPECT_EQ(call->server_name, std::nullopt);
  ASSERT_EQ(call->in_call.size(), 1u);
  EXPECT_EQ(call->in_call[0].nickname, "Ann");
  expect_api_request(only_request(), "GET", "/api/calls/link/a%20b");
  for (const char* body : {R"({"inCall":null})", R"({"inCall":["x"]})"}) {
    service->answer_once("GET", "/api/calls/link/a%20b", Answer::json(200, body));
    decode_of(run(call_links::call_link_preview(*api, "a b")).error());
  }
  new_requests();
  service->answer_once("GET", "/api/calls/link/a%20b", Answer::json(410, "{}"));
  auto ended = run(call_links::call_link_preview(*api, "a b"));
  EXPECT_EQ(status_of(ended.error()).status, 410);
  EXPECT_EQ(label_of(ended.error()), "net.callLinks.getCallLinkPreview");
  only_request();

  std::string faces = "[";
  for (int i = 0; i < 200; ++i)
    faces += fmt::format(R"({}{{"nickname":"n{}"}})", i ? "," : "", i);
  faces += "]";
  const std::string target = "/api/servers/invite/a%2Fb%20c%3F/preview";
  service->answer_once(
      "GET", target,
      Answer::json(200, fmt::format(R"({{"id":"s1","memberCount":3,"members":{}}})", faces)));
  auto invite = run(servers::invite_preview(*api, "a/b c?"));
  ASSERT_TRUE(invite) << invite.error().text();
  ASSERT_EQ(invite->members.size(), 200u);
  EXPECT_EQ(invite->members[199].nickname, "n199");
  expect_api_request(only_request(), "GET", target);
  for (const char* body :
       {R"({"memberCount":-1})", R"({"memberCount":4294967296})", R"({"memberCount":2.5})",
        R"({"members":null})", R"({"id":null})", R"({"name":"a","name":"b"})", " \n "}) {
    service->answer_once("GET", target, Answer::json(200, body));
    auto broken = run(servers::invite_preview(*api, "a/b c?"));
    ASSERT_FALSE(broken) << body;
    EXPECT_TRUE(decode_of(broken.error()).text.starts_with("GET " + target + ": "));
  }
  service->answer_once("GET", target, Answer::json(404, R"({"error":"invite_invalid"})"));
  auto invalid = run(servers::invite_preview(*api, "a/b c?"));
  EXPECT_EQ(status_of(invalid.error()).status, 404);
  EXPECT_EQ(label_of(invalid.error()), "net.servers.getInvitePreview");
}

TEST_F(LinkAndSearchCalls, QueriesAreEncodedAndHitsKeepTheirOrder) {
  struct Case {
    const char* query;
    const char* encoded;
  };
  for (const auto& c : std::vector<Case>{{"a b&c/é", "a%20b%26c%2F%C3%A9"},
                                         {"it's (ok)!~*", "it's%20(ok)!~*"},
                                         {"x+y=z?#", "x%2By%3Dz%3F%23"},
                                         {"", ""}}) {
    const std::string target = std::string("/api/users/search?q=") + c.encoded;
    service->answer_once("GET", target, Answer::json(200, R"([["u1","Ann"],{"id":"u2"}])"));
    auto users = run(search::search_users(*api, c.query));
    ASSERT_TRUE(users) << users.error().text();
    ASSERT_EQ(users->size(), 2u);
    EXPECT_EQ((*users)[0].nickname, "Ann");
    EXPECT_EQ((*users)[1].id, "u2");
    expect_api_request(only_request(), "GET", target);
  }
  service->answer("GET", "/api/servers/s1/search?q=hi%20there&limit=50",
                  Answer::json(200, R"([{"messageId":"m1","serverId":null},{"messageId":"m2"}])"));
  auto hits = run(search::search_server(*api, "s1", "hi there", 50));
  ASSERT_TRUE(hits) << hits.error().text();
  ASSERT_EQ(hits->size(), 2u);
  EXPECT_EQ((*hits)[1].message_id, "m2");
  expect_api_request(only_request(), "GET", "/api/servers/s1/search?q=hi%20there&limit=50");
  service->answer("GET", "/api/channels/c1/search?q=x&limit=7", Answer::json(200, "[]"));
  auto none = run(search::search_channel(*api, "c1", "x", 7));
  ASSERT_TRUE(none) << none.error().text();
  EXPECT_TRUE(none->empty());
  expect_api_request(only_request(), "GET", "/api/channels/c1/search?q=x&limit=7");

  for (const char* body : {"{}", "null", "", R"([{"content":null}])", R"([{"createdAt":5}])"}) {
    service->answer_once("GET", "/api/channels/c2/search?q=x&limit=7", Answer::json(200, body));
    auto broken = run(search::search_channel(*api, "c2", "x", 7));
    ASSERT_FALSE(broken) << body;
    decode_of(broken.error());
  }
  service->answer("GET", "/api/channels/c3/search?q=x&limit=7", Answer::json(429, "{}"));
  EXPECT_EQ(label_of(run(search::search_channel(*api, "c3", "x", 7)).error()), "");
}

}  // namespace
}  // namespace tivak::api::testing
