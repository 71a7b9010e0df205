// The request executor against the loopback service: headers, status failures, Retry-After,
// redirects, time limits and how answers read.

#include <gtest/gtest.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <boost/asio/ip/tcp.hpp>

#include "api/api/social/wisp_report.hpp"
#include "api/client/answer_reading.hpp"
#include "base/app_version.hpp"
#include "rest_fixture.hpp"

namespace tivak::api::testing {
namespace {

using Executor = RestTest;
using http::Method;

ApiRequest get(std::string path) {
  return ApiRequest::make(Method::get, std::move(path));
}

// An HTTP date `offset` from the test clock's time.
std::string mail_date(const TestClock& clock, std::chrono::seconds offset) {
  const auto at = std::chrono::time_point_cast<std::chrono::seconds>(clock.now() + offset);
  return fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT", at);
}

TEST_F(Executor, SendsTheClientHeadersOnEveryRequest) {
  service->answer("GET", "/api/x", Answer::json(200, "{}"));
  auto signed_out = make_client(ApiConfig::build(service->base(), "", {}));
  ASSERT_TRUE(run(signed_out.execute(get("/api/x"))));

  auto signed_in = client_with_session("tok-1", std::nullopt);
  ASSERT_TRUE(run(signed_in.execute(get("/api/x"))));

  const auto seen = service->requests();
  ASSERT_EQ(seen.size(), 2u);
  // A GET without a body still says JSON; an empty language is still sent.
  EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
  EXPECT_EQ(seen[0].header("Accept-Language"), "");
  EXPECT_EQ(seen[0].header("Authorization"), std::nullopt);
  EXPECT_EQ(seen[0].header("User-Agent"), fmt::format("tivak-client/{}", base::app_version()));
  EXPECT_EQ(seen[1].header("Accept-Language"), "en");
  EXPECT_EQ(seen[1].bearer(), "tok-1");
}

TEST_F(Executor, StatusFailuresNameTheRequestAndKeepTheOverLimit) {
  service->answer("GET", "/api/bootstrap", Answer::empty(500));
  service->answer("POST", "/api/uploads",
                  Answer::json(429, R"({"error":"limit","over":{"kind":"uploads.day",)"
                                    R"("resets":1700000000000000}})"));
  auto client = make_client();

  auto empty = run(client.execute(get("/api/bootstrap")));
  ASSERT_FALSE(empty);
  auto error = ApiError::from_failure(empty.error());
  EXPECT_EQ(error.text(), "status 500: GET /api/bootstrap 500");
  EXPECT_EQ(status_of(error).over, std::nullopt);
  EXPECT_EQ(status_of(error).call, std::nullopt);

  auto limited = run(client.execute(ApiRequest::make(Method::post, "/api/uploads")));
  ASSERT_FALSE(limited);
  error = ApiError::from_failure(limited.error());
  EXPECT_EQ(status_of(error).over, (Over{"uploads.day", 1700000000000000}));
  EXPECT_EQ(status_of(error).request, "POST /api/uploads 429");
  // A POST is never sent again on 429.
  EXPECT_EQ(service->count("POST", "/api/uploads"), 1u);
}

TEST_F(Executor, WaitsOutShortRetryAfterOnGetOnly) {
  struct Case {
    const char* name;
    Method method;
    unsigned status;
    std::string retry_after;
    std::optional<std::pair<std::int64_t, std::int64_t>> pause_ms;  // none: no retry
  };
  auto client = make_client();
  const std::vector<Case> cases{
      {"seconds", Method::get, 429, "2", std::pair{2000, 2400}},
      {"fraction on 503", Method::get, 503, "0.5", std::pair{500, 600}},
      {"zero", Method::get, 429, "0", std::pair{0, 0}},
      {"date", Method::get, 503, mail_date(*clock, 10s), std::pair{10000, 12000}},
      {"thirty seconds", Method::get, 429, "30", std::pair{30000, 36000}},
      {"too long", Method::get, 429, "31", std::nullopt},
      {"date too far", Method::get, 503, mail_date(*clock, 31s), std::nullopt},
      {"date passed", Method::get, 503, mail_date(*clock, -5s), std::nullopt},
      {"negative", Method::get, 429, "-1", std::nullopt},
      {"neither", Method::get, 429, "soon", std::nullopt},
      {"blank", Method::get, 429, " ", std::nullopt},
      {"post", Method::post, 503, "1", std::nullopt},
      {"put", Method::put, 429, "1", std::nullopt},
      {"other status", Method::get, 500, "1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = fmt::format("/api/retry/{}", &c - cases.data());
    const auto method = std::string(http::method_name(c.method));
    service->answer_once(method, path, Answer::retry_after(c.status, c.retry_after));
    service->answer(method, path, Answer::json(200, R"({"ok":true})"));
    clock->pauses.clear();

    auto result = run(client.execute(ApiRequest::make(c.method, path)));
    if (c.pause_ms) {
      ASSERT_TRUE(result);
      EXPECT_EQ(*result, R"({"ok":true})");
      ASSERT_EQ(clock->pauses.size(), 1u);
      EXPECT_GE(clock->pauses[0].count(), c.pause_ms->first);
      EXPECT_LE(clock->pauses[0].count(), c.pause_ms->second);
      EXPECT_EQ(service->count(method, path), 2u);
    } else {
      ASSERT_FALSE(result);
      EXPECT_EQ(status_of(ApiError::from_failure(result.error())).status, c.status);
      EXPECT_TRUE(clock->pauses.empty());
      EXPECT_EQ(service->count(method, path), 1u);
    }
  }
}

TEST_F(Executor, GivesUpAfterThreeRetryAfterPauses) {
  service->answer("GET", "/api/busy", Answer::retry_after(503, "1"));
  auto result = run(make_client().execute(get("/api/busy")));
  ASSERT_FALSE(result);
  EXPECT_EQ(ApiError::from_failure(result.error()).text(), "status 503: GET /api/busy 503");
  EXPECT_EQ(clock->pauses.size(), 3u);
  EXPECT_EQ(service->count("GET", "/api/busy"), 4u);
}

TEST_F(Executor, DoesNotFollowARedirect) {
  service->answer("GET", "/api/moved", Answer::redirect(302, url("/api/elsewhere")));
  service->answer("GET", "/api/elsewhere", Answer::json(200, "{}"));
  auto result = run(client_with_session("tok-1", "ref-1").execute(get("/api/moved")));
  ASSERT_FALSE(result);
  EXPECT_EQ(status_of(ApiError::from_failure(result.error())).status, 302);
  EXPECT_EQ(service->count("GET", "/api/elsewhere"), 0u);
}

TEST_F(Executor, TimeLimitsBoundTheWholeExchange) {
  service->answer("GET", "/api/slow", Answer::json(200, "{}").delayed(3s));
  auto config = this->config();
  config.request_timeout = 200ms;
  auto result = run(make_client(config).execute(get("/api/slow")));
  ASSERT_FALSE(result);
  auto* network = std::get_if<ApiFailure::Network>(&result.error().kind);
  ASSERT_NE(network, nullptr);
  EXPECT_TRUE(network->text.starts_with("GET /api/slow network error: ")) << network->text;
  EXPECT_EQ(ApiError::from_failure(result.error()), ApiError{ApiError::Offline{}});

  // A request's own limit wins over the configuration's.
  auto request = get("/api/slow");
  request.timeout = 200ms;
  result = run(make_client().execute(std::move(request)));
  ASSERT_FALSE(result);
  EXPECT_EQ(ApiError::from_failure(result.error()), ApiError{ApiError::Offline{}});
}

TEST_F(Executor, NoServiceIsOfflineWithoutLabel) {
  std::uint16_t closed_port = 0;
  {
    asio::io_context probe;
    asio::ip::tcp::acceptor acceptor(probe, {asio::ip::make_address("127.0.0.1"), 0});
    closed_port = acceptor.local_endpoint().port();
  }
  auto client =
      make_client(ApiConfig::build(fmt::format("http://127.0.0.1:{}", closed_port), "en", {}));
  auto result = run(call_json<base::json::Value>(client, get("/api/x"), "net.social.reportWisp"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), ApiError{ApiError::Offline{}});
}

TEST_F(Executor, AnswersReadWithNullForAnEmptyBody) {
  struct Case {
    const char* name;
    std::string body;
    std::optional<std::string> value;  // compact text of what reads; none: Decode
  };
  const std::vector<Case> cases{
      {"empty", "", "null"},
      {"blank", " \t\r\n\f", "null"},
      {"object", R"( {"a":[1,2]} )", R"({"a":[1,2]})"},
      {"trailing letter", R"({"a":1}x)", std::nullopt},
      {"second value", R"({"a":1} {"b":2})", std::nullopt},
      {"html", "<html></html>", std::nullopt},
  };
  auto client = make_client();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = fmt::format("/api/read/{}", &c - cases.data());
    service->answer("GET", path, Answer::text(200, c.body, "application/json"));
    auto result = run(call_json<base::json::Value>(client, get(path), "net.test.read"));
    if (c.value) {
      ASSERT_TRUE(result) << result.error().text();
      EXPECT_EQ(base::json::dump(*result), *c.value);
    } else {
      ASSERT_FALSE(result);
      auto* decode = std::get_if<ApiError::Decode>(&result.error().kind);
      ASSERT_NE(decode, nullptr);
      EXPECT_TRUE(decode->text.starts_with(fmt::format("GET {}: ", path))) << decode->text;
    }
  }
}

TEST_F(Executor, AWispReportLabelsOnlyItsRefusals) {
  service->answer_once("POST", "/api/support/wisp-report", Answer::json(201, R"(["r-1"])"));
  service->answer_once("POST", "/api/support/wisp-report", Answer::json(400, R"({"error":"x"})"));
  service->answer_once("POST", "/api/support/wisp-report", Answer::empty(200));
  auto client = make_client();

  EXPECT_TRUE(run(report_wisp(client, "w\"1", "spam", "")));
  EXPECT_EQ(service->requests().at(0).body, R"({"wispId":"w\"1","reason":"spam","comment":""})");

  auto refused = run(report_wisp(client, "w1", "spam", "c"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(),
            (ApiError{ApiError::Status{400, "net.social.reportWisp",
                                       "POST /api/support/wisp-report 400", std::nullopt}}));
  // An empty answer is no report id; a decode failure carries no label.
  auto empty = run(report_wisp(client, "w1", "spam", "c"));
  ASSERT_FALSE(empty);
  EXPECT_TRUE(empty.error().text().starts_with(
      "decode: POST /api/support/wisp-report: invalid type: null, expected struct ReportId"))
      << empty.error().text();
}

TEST_F(Executor, PathsKeepEachIdInOneSegment) {
  service->answer("GET", "/api/servers/..%2F..%2Fusers%2Fme/channels", Answer::json(200, "[]"));
  service->answer("GET", "/api/servers/a%20b%3Fc%23d/channels", Answer::json(200, "[]"));
  auto client = client_with_session("tok-1", "ref-1");

  for (std::string_view id : {"../../users/me", "a b?c#d"}) {
    auto path = api_path("/api/servers/{}/channels", id);
    ASSERT_TRUE(path);
    auto result = run(client.execute(get(*path)));
    EXPECT_TRUE(result) << id;
  }
  for (std::string_view id : {"", ".", ".."}) {
    auto path = api_path("/api/servers/{}/channels/{}", std::string_view("s1"), id);
    ASSERT_FALSE(path) << id;
    auto error = ApiError::from_failure(path.error());
    ASSERT_TRUE(std::holds_alternative<ApiError::Decode>(error.kind));
    EXPECT_NE(error.text().find("path"), std::string::npos) << error.text();
  }
  const auto seen = service->requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].target, "/api/servers/..%2F..%2Fusers%2Fme/channels");
  EXPECT_EQ(seen[1].target, "/api/servers/a%20b%3Fc%23d/channels");
}

}  // namespace
}  // namespace tivak::api::testing
