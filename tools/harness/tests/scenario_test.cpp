// The service scripted from a scenario file, reached through the product's HTTP client.

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include "api/http/client.hpp"
#include "base/json.hpp"
#include "harness/scenario.hpp"
#include "harness/service.hpp"
#include "harness/test_token.hpp"

namespace tivak::harness {
namespace {

namespace asio = boost::asio;
namespace http = api::http;

constexpr std::string_view kScenario = R"({
  "signIn": {"userId": "6c1f1e2a-0000-4000-8000-000000000001", "username": "ada",
             "password": "correct horse", "refreshToken": "refresh-1"},
  "answers": [
    {"method": "GET", "path": "/api/bootstrap", "body": { "user" : {"name": "ada"} }, "needsToken": true},
    {"method": "GET", "path": "/api/flaky", "status": 503, "headers": {"Retry-After": "2"}, "times": 1},
    {"method": "GET", "path": "/api/flaky", "bodyText": "not json", "gzip": true},
    {"method": "GET", "path": "/api/search?q=a%20b", "body": [1]}
  ],
  "websocket": {"greeting": [{"op": "hello"}]}
})";

class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    auto started = Service::start();
    ASSERT_TRUE(started) << started.error();
    service = std::move(*started);
    auto loaded = load_scenario(*service, kScenario);
    ASSERT_TRUE(loaded) << loaded.error();
  }

  http::Response send(http::Method method, std::string_view path,
                      std::vector<http::Header> headers = {},
                      std::optional<std::string> body = {}) {
    http::Request request;
    request.method = method;
    request.url = service->base() + std::string(path);
    request.headers = std::move(headers);
    if (body) request.body = *body;
    http::Result result;
    asio::co_spawn(io, client.send(std::move(request)),
                   [&](std::exception_ptr, http::Result r) { result = std::move(r); });
    io.run();
    io.restart();
    EXPECT_TRUE(result) << result.error().text();
    return result.value_or(http::Response{});
  }

  std::unique_ptr<Service> service;
  http::Client client = http::Client::create().value();
  asio::io_context io;
};

TEST_F(Scenario, ServesBodiesAsWrittenInOrder) {
  auto first = send(http::Method::get, "/api/flaky");
  EXPECT_EQ(first.status, 503);
  EXPECT_EQ(first.header("Retry-After"), "2");
  auto second = send(http::Method::get, "/api/flaky");
  EXPECT_EQ(second.status, 200);
  EXPECT_EQ(second.body, "not json");
  EXPECT_EQ(second.header("Content-Encoding"), "gzip");
  EXPECT_EQ(second.header("Content-Type"), "text/plain");
  EXPECT_EQ(send(http::Method::get, "/api/flaky").status, 200);  // the last entry stays

  EXPECT_EQ(send(http::Method::get, "/api/search?q=a%20b").body, "[1]");
  EXPECT_EQ(send(http::Method::get, "/api/search?q=other").status, 404);
  auto unscripted = send(http::Method::get, "/api/none");
  EXPECT_EQ(unscripted.status, 404);
  EXPECT_EQ(unscripted.body, R"({"error":"not_found","message":"GET /api/none"})");
}

TEST_F(Scenario, SignInIssuesTokensThatOpenCheckedAnswers) {
  EXPECT_EQ(send(http::Method::get, "/api/bootstrap").status, 401);
  EXPECT_EQ(send(http::Method::post, "/api/auth/login", {},
                 R"({"username":"ada","password":"wrong","deviceName":"Linux desktop"})")
                .status,
            401);
  auto login =
      send(http::Method::post, "/api/auth/login", {{"Content-Type", "application/json"}},
           R"({"username":"ada","password":"correct horse","deviceName":"Linux desktop"})");
  ASSERT_EQ(login.status, 200);
  auto answer = base::json::parse(login.body).value();
  const auto token = answer["token"].get<std::string>();
  EXPECT_EQ(answer["userId"], "6c1f1e2a-0000-4000-8000-000000000001");
  EXPECT_EQ(answer["refreshToken"], "refresh-1");

  // header.claims.signature, the claims naming the user.
  auto first_dot = token.find('.');
  auto second_dot = token.find('.', first_dot + 1);
  ASSERT_NE(second_dot, std::string::npos);
  EXPECT_EQ(token.find_first_of("+/="), std::string::npos);
  const std::string claims = R"({"sub":"6c1f1e2a-0000-4000-8000-000000000001",)";
  EXPECT_EQ(token.substr(first_dot + 1, second_dot - first_dot - 1).substr(0, 56),
            base64url(claims).substr(0, 56));

  auto bootstrap =
      send(http::Method::get, "/api/bootstrap", {{"Authorization", "Bearer " + token}});
  EXPECT_EQ(bootstrap.status, 200);
  EXPECT_EQ(bootstrap.body, R"({ "user" : {"name": "ada"} })");

  service->expire_tokens();
  EXPECT_EQ(
      send(http::Method::get, "/api/bootstrap", {{"Authorization", "Bearer " + token}}).status,
      401);
  EXPECT_EQ(send(http::Method::post, "/api/auth/refresh", {{"X-Refresh-Token", "stale"}}).status,
            401);
  auto refreshed =
      send(http::Method::post, "/api/auth/refresh", {{"X-Refresh-Token", "refresh-1"}});
  ASSERT_EQ(refreshed.status, 200);
  const auto fresh = base::json::parse(refreshed.body).value()["token"].get<std::string>();
  EXPECT_NE(fresh, token);
  EXPECT_EQ(
      send(http::Method::get, "/api/bootstrap", {{"Authorization", "Bearer " + fresh}}).status,
      200);
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 2u);
}

TEST(ScenarioFile, ErrorsNameWhatDoesNotRead) {
  auto service = Service::start().value();
  const std::vector<std::pair<std::string_view, std::string_view>> cases{
      {R"({"answers": [{"path": "/api/x"}]})", "missing field `method`"},
      {R"({"answers": [{"method": "GET", "path": "/api/x", "body": {}, "bodyText": ""}]})",
       "GET /api/x: give `body` or `bodyText`, not both"},
      {R"({"answers": [{"method": "GET", "path": "/api/x", "times": 0}]})",
       "GET /api/x: `times` counts from 1"},
      {R"({"answers": [{"method": "GET", "path": "/api/x", "status": "200"}]})", "invalid type"},
      {"[", "EOF"},
  };
  for (const auto& [text, why] : cases) {
    auto loaded = load_scenario(*service, text);
    ASSERT_FALSE(loaded) << text;
    EXPECT_NE(loaded.error().find(why), std::string::npos) << loaded.error();
  }
}

}  // namespace
}  // namespace tivak::harness
