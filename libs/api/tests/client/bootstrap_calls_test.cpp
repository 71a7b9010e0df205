// The bootstrap answers and the per-user client configuration, from literal fixtures.

#include <gtest/gtest.h>

#include "api/api/account/bootstrap_calls.hpp"
#include "rest_fixture.hpp"

namespace tivak::api::testing {
namespace {

namespace json = base::json;

using BootstrapCalls = RestTest;

constexpr const char* kBootstrap = R"({
  "servers": [{"id": "s1", "name": "Home", "ownerId": "u1", "createdAt": "2024-01-02T03:04:05Z"}],
  "unreadCounts": {"c1": 2},
  "channelServerMap": {"c1": "s1"},
  "dmUnread": {"d1": 1},
  "pendingRequests": [{"requesterId": "u2", "requesterNickname": "Bo", "createdAt": "t"}],
  "selfStatus": "busy",
  "account": {"level": "verified", "limits": {"fileBytes": 1, "dayBytes": 2,
              "newContacts": 3, "ownServers": 4}},
  "somethingNew": [1, {"x": null}]
})";

constexpr const char* kServers = R"({"servers": [{"id": "s1", "name": "Home"}],
  "unreadCounts": {"c1": 2}, "channelServerMap": {"c1": "s1"}, "voiceChannelActiveSince": {}})";

TEST_F(BootstrapCalls, TheFirstPictureLoads) {
  service->answer("GET", "/api/bootstrap", Answer::json(200, kBootstrap).with_token_check());
  auto client = client_with_session(service->issue_token("u1"), "ref-1");
  auto data = run(bootstrap(client));
  ASSERT_TRUE(data) << data.error().text();
  ASSERT_EQ(data->servers.size(), 1u);
  EXPECT_EQ(data->servers[0].name, "Home");
  EXPECT_EQ(data->unread_counts.size(), 1u);
  EXPECT_EQ(data->dm_unread.size(), 1u);
  ASSERT_EQ(data->pending_requests.size(), 1u);
  EXPECT_EQ(data->pending_requests[0].requester_nickname, "Bo");
  EXPECT_EQ(data->self_status, "busy");
  ASSERT_TRUE(data->account);
  EXPECT_EQ(data->account->limits.own_servers, 4u);

  service->answer("GET", "/api/bootstrap/servers", Answer::json(200, kServers).gzipped());
  auto servers = run(bootstrap_servers(client));
  ASSERT_TRUE(servers) << servers.error().text();
  ASSERT_EQ(servers->servers.size(), 1u);
  EXPECT_EQ(servers->channel_server_map.size(), 1u);
}

TEST_F(BootstrapCalls, AnswersThatDoNotReadAreDecodeErrors) {
  struct Case {
    const char* name;
    const char* path;
    std::string body;
  };
  const std::vector<Case> cases{
      {"empty", "/api/bootstrap", ""},
      {"blank servers", "/api/bootstrap/servers", " \n"},
      {"a second value", "/api/bootstrap", "{} {}"},
      {"a letter after", "/api/bootstrap/servers", "{}x"},
      {"wrong kind", "/api/bootstrap", R"({"servers":{}})"},
  };
  auto client = make_client();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service->answer_once("GET", c.path, Answer::text(200, c.body, "application/json"));
    std::optional<ApiError> error;
    if (std::string_view(c.path) == "/api/bootstrap") {
      auto result = run(bootstrap(client));
      ASSERT_FALSE(result);
      error = result.error();
    } else {
      auto result = run(bootstrap_servers(client));
      ASSERT_FALSE(result);
      error = result.error();
    }
    ASSERT_TRUE(std::holds_alternative<ApiError::Decode>(error->kind)) << error->text();
    EXPECT_TRUE(error->text().starts_with(fmt::format("decode: GET {}: ", c.path)))
        << error->text();
  }
}

TEST_F(BootstrapCalls, ClientConfigurationComesBackAsItIs) {
  service->answer_once("GET", "/api/users/me/client-config",
                       Answer::json(200, R"({"serverOrder":["s2","s1"],"favoriteServerId":null})"));
  service->answer_once("GET", "/api/users/me/client-config", Answer::empty(200));
  auto client = make_client();
  auto config = run(client_config(client));
  ASSERT_TRUE(config);
  EXPECT_EQ(json::dump(*config), R"({"serverOrder":["s2","s1"],"favoriteServerId":null})");
  auto none = run(client_config(client));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->is_null());

  // 127 levels read; 128 are too deep.
  const auto nested = [](int levels) {
    return std::string(levels - 1, '[') + R"({"a":1})" + std::string(levels - 1, ']');
  };
  service->answer_once("GET", "/api/users/me/client-config", Answer::json(200, nested(127)));
  service->answer_once("GET", "/api/users/me/client-config", Answer::json(200, nested(128)));
  EXPECT_TRUE(run(client_config(client)));
  auto deep = run(client_config(client));
  ASSERT_FALSE(deep);
  EXPECT_TRUE(deep.error().text().starts_with("decode: GET /api/users/me/client-config: "))
      << deep.error().text();
}

TEST_F(BootstrapCalls, PushingTheConfigurationNamesItsOrigin) {
  struct Case {
    std::string origin;
    std::string query;
  };
  const std::vector<Case> cases{
      {"a b/c", "origin=a%20b%2Fc"},
      {"0b5a6c9e-3f1d-4e2a-9c7b-1d2e3f4a5b6c", "origin=0b5a6c9e-3f1d-4e2a-9c7b-1d2e3f4a5b6c"},
      {"&x=1#", "origin=%26x%3D1%23"},
  };
  service->answer_once("PUT", "/api/users/me/client-config", Answer::empty(204));
  service->answer("PUT", "/api/users/me/client-config", Answer::json(200, "whatever, unread"));
  auto client = make_client();
  const auto value = json::parse(R"({"serverOrder":["s1"],"serverGroups":[]})").value();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.origin);
    EXPECT_TRUE(run(put_client_config(client, c.origin, value)));
    const auto sent = service->requests().back();
    EXPECT_EQ(sent.target, "/api/users/me/client-config?" + c.query);
    EXPECT_EQ(sent.body, R"({"serverOrder":["s1"],"serverGroups":[]})");
  }
}

TEST_F(BootstrapCalls, ErrorStatusesCarryNoOperationLabel) {
  service->answer("GET", "/api/bootstrap", Answer::empty(500));
  service->answer("PUT", "/api/users/me/client-config", Answer::retry_after(503, "1"));
  auto client = make_client();
  auto whole = run(bootstrap(client));
  ASSERT_FALSE(whole);
  EXPECT_EQ(
      whole.error(),
      (ApiError{ApiError::Status{500, std::nullopt, "GET /api/bootstrap 500", std::nullopt}}));
  EXPECT_EQ(whole.error().text(), "status 500: GET /api/bootstrap 500");
  auto pushed = run(put_client_config(client, "o", json::Value::object()));
  ASSERT_FALSE(pushed);
  EXPECT_EQ(status_of(pushed.error()).request, "PUT /api/users/me/client-config?origin=o 503");
  EXPECT_EQ(status_of(pushed.error()).call, std::nullopt);
  EXPECT_TRUE(clock->pauses.empty());
}

}  // namespace
}  // namespace tivak::api::testing
