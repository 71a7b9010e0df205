// The server endpoints, the layout read and save, and mutual servers.

#include "api/api/servers/server_calls.hpp"
#include "endpoint_test.hpp"

namespace tivak::api::testing {
namespace {

using ServerCalls = EndpointTest;

constexpr const char* kServer = R"({"id":"s1","name":"Owls","ownerId":"u1","unread":"mark"})";

TEST_F(ServerCalls, ServerWritesSendTheirBodiesAndLabels) {
  Server held;
  held.id = "s1";
  held.name = "Owls";
  held.icon_url = "https://i.test/o.png";
  struct Case {
    const char* name;
    std::function<ApiOperation<Server>()> call;
    const char* method;
    const char* target;
    const char* body;
    const char* label;
  };
  const std::vector<Case> cases{
      {"create", [&] { return servers::create_server(*api, "Owls"); }, "POST", "/api/servers",
       R"({"name":"Owls","iconUrl":null})", ""},
      {"update", [&] { return servers::update_server(*api, "s1", "Owls", std::nullopt); }, "PUT",
       "/api/servers/s1", R"({"name":"Owls","iconUrl":null})", "net.servers.updateServer"},
      {"update icon",
       [&] { return servers::update_server(*api, "s1", "Owls", "https://i.test/o.png"); }, "PUT",
       "/api/servers/s1", R"({"name":"Owls","iconUrl":"https://i.test/o.png"})",
       "net.servers.updateServer"},
      {"afk", [&] { return servers::set_afk_channel(*api, held, std::nullopt); }, "PUT",
       "/api/servers/s1",
       R"({"name":"Owls","iconUrl":"https://i.test/o.png","afkRoom":{"channel":null}})",
       "net.servers.updateServer"},
      {"join", [&] { return servers::join_server(*api, "a b/c"); }, "POST",
       "/api/servers/join/a%20b%2Fc", "", "net.servers.joinServer"},
      {"join with pass", [&] { return servers::join_server_with_pass(*api, "s1"); }, "POST",
       "/api/servers/s1/join", "", "net.servers.joinServerWithPass"},
      {"hand over", [&] { return servers::transfer_server_ownership(*api, "s1", "u2"); }, "POST",
       "/api/servers/s1/transfer-ownership", R"({"newOwnerId":"u2"})",
       "net.servers.transferServerOwnership"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service->answer_once(c.method, c.target, Answer::json(200, kServer));
    auto done = run(c.call());
    ASSERT_TRUE(done) << done.error().text();
    EXPECT_EQ(done->unread, "mark");
    expect_api_request(only_request(), c.method, c.target, c.body);
    service->answer_once(c.method, c.target, Answer::json(403, "{}"));
    auto refused = run(c.call());
    ASSERT_FALSE(refused);
    EXPECT_EQ(label_of(refused.error()), c.label);
    only_request();
    // An empty success answer is no server.
    service->answer_once(c.method, c.target, Answer::empty(200));
    decode_of(run(c.call()).error());
    only_request();
  }
}

TEST_F(ServerCalls, JoinNotices) {
  service->answer_once("GET", "/api/servers/s1", Answer::json(200, R"({"id":"s1","name":"x"})"));
  auto notice = run(servers::join_notice(*api, "s1"));
  ASSERT_TRUE(notice) << notice.error().text();
  EXPECT_FALSE(notice->on);
  EXPECT_EQ(notice->channel, std::nullopt);
  only_request();
  service->answer_once("GET", "/api/servers/s1", Answer::json(200, R"({"joinNotice":null})"));
  decode_of(run(servers::join_notice(*api, "s1")).error());
  only_request();

  Server held;
  held.id = "s1";
  held.name = "Owls";
  service->answer_once(
      "PUT", "/api/servers/s1",
      Answer::json(200, R"({"joinNotice":{"on":true,"channel":"c1","lands":"c2"}})"));
  auto set = run(servers::set_join_notice(*api, held, false, std::nullopt));
  ASSERT_TRUE(set) << set.error().text();
  EXPECT_EQ(set->lands, "c2");
  expect_api_request(only_request(), "PUT", "/api/servers/s1",
                     R"({"name":"Owls","iconUrl":null,"joinNotice":{"on":false,"channel":null}})");
}

TEST_F(ServerCalls, LeavingAndDeletingDropTheirAnswers) {
  service->answer("DELETE", "/api/servers/s1/leave", Answer::empty(200));
  EXPECT_TRUE(run(servers::leave_server(*api, "s1")));
  expect_api_request(only_request(), "DELETE", "/api/servers/s1/leave");
  service->answer("DELETE", "/api/servers/s1", Answer::json(404, "{}"));
  auto gone = run(servers::delete_server(*api, "s1"));
  EXPECT_EQ(label_of(gone.error()), "net.servers.deleteServer");
  expect_api_request(only_request(), "DELETE", "/api/servers/s1");
}

TEST_F(ServerCalls, TheIconGoesAsAFormWithoutRefresh) {
  service->answer_once("POST", "/api/servers/s1/icon", Answer::json(200, kServer));
  auto icon = run(
      servers::upload_server_icon(*api, "s1", upload::UploadFile{"o.png", "PNG!", "image/png"}));
  ASSERT_TRUE(icon) << icon.error().text();
  auto request = only_request();
  EXPECT_EQ(request.target, "/api/servers/s1/icon");
  EXPECT_EQ(request.bearer().value_or(""), kToken);
  EXPECT_FALSE(request.header("Accept-Language"));
  EXPECT_TRUE(request.header("Content-Type").value_or("").starts_with("multipart/form-data"));
  EXPECT_NE(request.body.find(R"(name="file"; filename="o.png")"), std::string::npos);
  EXPECT_NE(request.body.find("Content-Type: image/png"), std::string::npos);

  service->answer_once("POST", "/api/servers/s1/icon", Answer::empty(401));
  auto refused =
      run(servers::upload_server_icon(*api, "s1", upload::UploadFile{"o.png", "PNG!", {}}));
  ASSERT_FALSE(refused);
  EXPECT_EQ(status_of(refused.error()).status, 401);
  EXPECT_EQ(status_of(refused.error()).request, "POST /api/servers/s1/icon (upload) 401");
  EXPECT_EQ(label_of(refused.error()), "net.servers.uploadServerIcon");
  EXPECT_EQ(new_requests(), 1u);  // no refresh, no second attempt

  service->answer_once("POST", "/api/servers/s1/icon", Answer::json(200, "{} x"));
  auto unread = run(servers::upload_server_icon(*api, "s1", upload::UploadFile{"o.png", "", {}}));
  EXPECT_TRUE(decode_of(unread.error()).text.starts_with("POST /api/servers/s1/icon (upload): "));
}

TEST_F(ServerCalls, MutualServersKeepTheAnswersOrder) {
  service->answer_once("GET", "/api/servers/mutual/u%2F2",
                       Answer::json(200, R"([{"id":"a"},{"id":"b"},{"id":"c"}])"));
  auto shared = run(servers::mutual_servers(*api, "u/2"));
  ASSERT_TRUE(shared) << shared.error().text();
  ASSERT_EQ(shared->size(), 3u);
  EXPECT_EQ((*shared)[2].id, "c");
  expect_api_request(only_request(), "GET", "/api/servers/mutual/u%2F2");
  service->answer_once("GET", "/api/servers/mutual/u2", Answer::json(404, "{}"));
  EXPECT_EQ(label_of(run(servers::mutual_servers(*api, "u2")).error()), "");
}

TEST_F(ServerCalls, LayoutsReadAndSave) {
  service->answer_once("GET", "/api/servers/s%3F1/layout",
                       Answer::json(200, R"({"nodes":[{"id":"c1","type":"channel"},
                         {"name":"Talk","type":"section","id":"x","children":[{"id":"c2"}]},
                         {"type":"folder","id":"f"}]})"));
  auto layout = run(servers::server_layout(*api, "s?1"));
  ASSERT_TRUE(layout) << layout.error().text();
  ASSERT_EQ(layout->nodes.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<LayoutNode::Unknown>(layout->nodes[2].node));
  expect_api_request(only_request(), "GET", "/api/servers/s%3F1/layout");
  for (const char* body :
       {"", R"({"nodes":[],"nodes":[]})", R"({"nodes":[{"type":"section","id":"x"}]})"}) {
    service->answer_once("GET", "/api/servers/s1/layout", Answer::json(200, body));
    decode_of(run(servers::server_layout(*api, "s1")).error());
  }
  new_requests();

  service->answer("PUT", "/api/servers/s1/layout", Answer::json(200, "{}"));
  LayoutNode section{LayoutNode::Section{"x", "Talk", {}}};
  LayoutNode channel{LayoutNode::Channel{"c1"}};
  auto saved = run(servers::update_server_layout(*api, "s1", {channel, section}));
  ASSERT_TRUE(saved) << saved.error().text();
  EXPECT_TRUE(saved->nodes.empty());
  only_request();
  auto empty = run(servers::update_server_layout(*api, "s1", {}));
  ASSERT_TRUE(empty);
  expect_api_request(only_request(), "PUT", "/api/servers/s1/layout", R"({"nodes":[]})");
  service->answer("PUT", "/api/servers/s2/layout", Answer::json(409, "{}"));
  EXPECT_EQ(label_of(run(servers::update_server_layout(*api, "s2", {})).error()),
            "net.servers.updateServerLayout");
}

}  // namespace
}  // namespace tivak::api::testing
