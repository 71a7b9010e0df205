// Requests and answers through the HTTP client, against the loopback service.

#include <gtest/gtest.h>

#include <filesystem>

#include <boost/asio/ip/tcp.hpp>

#include "loopback.hpp"

namespace tivak::api::http::testing {
namespace {

using namespace std::chrono_literals;

using Exchange = Loopback;

TEST_F(Exchange, AnswersStatusHeadersAndBody) {
  service->answer("GET", "/api/servers/abc",
                  Answer::json(404, R"({"error":"not_found"})").with_header("X-Trace", "  t-1  "));
  auto answer = send(get("/api/servers/abc"));
  ASSERT_TRUE(answer) << answer.error().text();
  EXPECT_EQ(answer->status, 404);
  EXPECT_EQ(answer->body, R"({"error":"not_found"})");
  EXPECT_EQ(answer->header("x-trace"), "t-1");
  EXPECT_EQ(answer->header("Content-Type"), "application/json");
  EXPECT_EQ(answer->header("Retry-After"), std::nullopt);
}

TEST_F(Exchange, SendsOnlyTheHeadersAsked) {
  service->answer("POST", "/api/x", Answer::empty(204));
  Request request = get("/api/x");
  request.method = Method::post;
  request.body = std::string(R"({"a":1})");
  request.headers = {{"Accept-Language", ""}, {"Authorization", "Bearer abc"}};
  auto answer = send(request);
  ASSERT_TRUE(answer) << answer.error().text();
  EXPECT_EQ(answer->status, 204);

  auto seen = service->requests().at(0);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.body, R"({"a":1})");
  EXPECT_EQ(seen.header("Accept-Language"), "");
  EXPECT_EQ(seen.bearer(), "abc");
  EXPECT_EQ(seen.header("User-Agent"), "tivak-client/test");
  // libcurl's own additions stay out: a form Content-Type, Accept, Expect.
  EXPECT_EQ(seen.header("Content-Type"), std::nullopt);
  EXPECT_EQ(seen.header("Accept"), std::nullopt);
  EXPECT_EQ(seen.header("Expect"), std::nullopt);
  EXPECT_TRUE(seen.header("Accept-Encoding").has_value());
}

TEST_F(Exchange, EachMethodGoesAsAsked) {
  struct Case {
    Method method;
    std::optional<std::string> body;
    std::string_view wire_method;
    std::string_view length;  // Content-Length as sent; empty when none
  };
  const std::vector<Case> cases{
      {Method::get, std::nullopt, "GET", ""},
      {Method::delete_, std::nullopt, "DELETE", ""},
      {Method::delete_, "{}", "DELETE", "2"},
      {Method::post, std::nullopt, "POST", "0"},
      {Method::put, std::nullopt, "PUT", "0"},
      {Method::put, "[1,2]", "PUT", "5"},
      {Method::patch, R"({"name":"x"})", "PATCH", "12"},
  };
  std::vector<Request> requests;
  for (const auto& c : cases) {
    service->answer(c.wire_method, "/api/m", Answer::empty(200));
    Request request = get("/api/m");
    request.method = c.method;
    if (c.body) request.body = *c.body;
    request.headers = {{"Content-Type", "application/json"}};
    requests.push_back(request);
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto answer = send(requests[i]);
    ASSERT_TRUE(answer) << answer.error().text();
    auto seen = service->requests().at(i);
    EXPECT_EQ(seen.method, cases[i].wire_method) << i;
    EXPECT_EQ(seen.body, cases[i].body.value_or("")) << i;
    EXPECT_EQ(seen.header("Content-Length").value_or(""), cases[i].length) << i;
    EXPECT_EQ(seen.header("Content-Type"), "application/json") << i;
  }
}

TEST_F(Exchange, DecodesGzipBodies) {
  const std::string body = R"({"items":[)" + std::string(2000, ' ') + "]}";
  service->answer("GET", "/api/big", Answer::json(200, body).gzipped());
  auto answer = send(get("/api/big"));
  ASSERT_TRUE(answer) << answer.error().text();
  EXPECT_EQ(answer->header("Content-Encoding"), "gzip");
  EXPECT_EQ(answer->body, body);
}

TEST_F(Exchange, TimeLimitBoundsTheWholeExchange) {
  service->answer("GET", "/api/slow", Answer::json(200, "{}").delayed(5s));
  Request request = get("/api/slow");
  request.time_limit = 300ms;
  const auto started = std::chrono::steady_clock::now();
  auto answer = send(request);
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error().kind, HttpError::Kind::timed_out) << answer.error().text();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

TEST_F(Exchange, ApiCallsDoNotFollowRedirectsOutsideFetchesDo) {
  service->answer("GET", "/api/moved", Answer::redirect(302, url("/api/target")));
  service->answer("GET", "/api/target", Answer::text(200, "landed"));

  auto kept = send(get("/api/moved"));
  ASSERT_TRUE(kept) << kept.error().text();
  EXPECT_EQ(kept->status, 302);
  EXPECT_EQ(kept->header("Location"), url("/api/target"));
  EXPECT_EQ(service->count("GET", "/api/target"), 0u);

  Request outside = get("/api/moved");
  outside.redirects = Redirects::follow_few;
  auto followed = send(outside);
  ASSERT_TRUE(followed) << followed.error().text();
  EXPECT_EQ(followed->status, 200);
  EXPECT_EQ(followed->body, "landed");
  EXPECT_EQ(followed->url, url("/api/target"));
  EXPECT_EQ(followed->header("Location"), std::nullopt);  // the last answer's headers only
}

TEST_F(Exchange, RedirectsLeadNowhereButHttp) {
  service->answer("GET", "/api/to-file", Answer::redirect(302, "file:///etc/hostname"));
  service->answer("GET", "/api/loop", Answer::redirect(302, url("/api/loop")));
  Request to_file = get("/api/to-file");
  to_file.redirects = Redirects::follow_few;
  Request loop = get("/api/loop");
  loop.redirects = Redirects::follow_few;
  auto results = send_all({to_file, loop});
  ASSERT_FALSE(results[0]);
  EXPECT_EQ(results[0].error().kind, HttpError::Kind::invalid_request) << results[0].error().text();
  ASSERT_FALSE(results[1]);
  EXPECT_EQ(results[1].error().kind, HttpError::Kind::transport) << results[1].error().text();
  EXPECT_LE(service->count("GET", "/api/loop"), 6u);
}

TEST_F(Exchange, RefusesWhatCannotBeSent) {
  struct Case {
    std::string name;
    Request request;
  };
  std::vector<Case> cases;
  Request file;
  file.url = "file:///etc/hostname";
  cases.push_back({"file address", file});
  Request upload = file;
  upload.method = Method::put;
  upload.url = "file:///tmp/tivak-http-test-upload";
  upload.body = std::string("written?");
  cases.push_back({"file upload", upload});
  Request ftp = get("/");
  ftp.url = "ftp://127.0.0.1/";
  cases.push_back({"ftp address", ftp});
  Request injected = get("/api/x");
  injected.headers = {{"X-Refresh-Token", "abc\r\nX-Injected: 1"}};
  cases.push_back({"line break in a header", injected});
  Request bad_name = get("/api/x");
  bad_name.headers = {{"Bad Name", "v"}};
  cases.push_back({"header name with a space", bad_name});
  Request no_limit = get("/api/x");
  no_limit.time_limit = 0ms;
  cases.push_back({"no time limit", no_limit});

  for (auto& c : cases) {
    auto answer = send(c.request);
    ASSERT_FALSE(answer) << c.name;
    EXPECT_EQ(answer.error().kind, HttpError::Kind::invalid_request)
        << c.name << ": " << answer.error().text();
  }
  EXPECT_TRUE(service->requests().empty());
  EXPECT_FALSE(std::filesystem::exists("/tmp/tivak-http-test-upload"));
  // The refused header value is not repeated in the error.
  EXPECT_EQ(send(injected).error().text().find("abc"), std::string::npos);
}

TEST_F(Exchange, ClosedPortIsUnreachable) {
  std::uint16_t port = 0;
  {
    asio::ip::tcp::acceptor probe(io, {asio::ip::make_address("127.0.0.1"), 0});
    port = probe.local_endpoint().port();
  }
  Request request;
  request.url = "http://127.0.0.1:" + std::to_string(port) + "/api/x";
  auto answer = send(request);
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error().kind, HttpError::Kind::unreachable) << answer.error().text();
}

TEST_F(Exchange, BodyCapStopsLongAnswers) {
  service->answer("GET", "/api/long", Answer::text(200, std::string(5000, 'x')));
  service->answer("GET", "/api/long-gzip", Answer::text(200, std::string(5000, 'x')).gzipped());
  Request plain = get("/api/long");
  plain.max_body = 1000;
  Request packed = get("/api/long-gzip");
  packed.max_body = 1000;
  Request fits = get("/api/long");
  fits.max_body = 5000;
  auto results = send_all({plain, packed, fits});
  ASSERT_FALSE(results[0]);
  EXPECT_EQ(results[0].error().kind, HttpError::Kind::too_large);
  ASSERT_FALSE(results[1]);
  EXPECT_EQ(results[1].error().kind, HttpError::Kind::too_large);
  ASSERT_TRUE(results[2]) << results[2].error().text();
  EXPECT_EQ(results[2]->body.size(), 5000u);
}

TEST_F(Exchange, ManyConcurrentRequests) {
  service->respond("GET", "/api/echo", [](const harness::LoggedRequest& request) {
    return Answer::text(200, std::string(request.target)).delayed(50ms);
  });
  std::vector<Request> requests;
  for (int i = 0; i < 40; ++i)
    requests.push_back(get("/api/echo?n=" + std::to_string(i)));
  auto results = send_all(requests);
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(results[i]) << results[i].error().text();
    EXPECT_EQ(results[i]->body, "/api/echo?n=" + std::to_string(i));
  }
  EXPECT_EQ(client->in_flight(), 0u);
}

}  // namespace
}  // namespace tivak::api::http::testing
