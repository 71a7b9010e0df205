// The real REST interface's calls that read the service: bootstrap, client configuration, the
// log upload, the GIF service and the wisp report. Each answers from the service, and an
// answer that does not read into the core's record fails as "an answer's shape".

#include <gtest/gtest.h>

#include "../api_rest/bootstrap_answer.hpp"
#include "client_rest_fixture.hpp"

namespace tivak::core::testing {
namespace {

using ServiceCalls = ClientRestTest;

Json parsed(std::string_view text) {
  return base::json::parse(text).value();
}

TEST_F(ServiceCalls, BootstrapAnswersInTheCoresRecords) {
  service->answer("GET", "/api/bootstrap", Answer::json(200, std::string(kBootstrapAnswer)));
  service->answer("GET", "/api/bootstrap/servers",
                  Answer::json(200, R"({"servers":[{"id":"s","unread":"mark"}],)"
                                    R"("unreadCounts":{"c":1}})"));
  auto rest = rest_with_session("tok", "ref");

  const auto world = run(rest->bootstrap());
  ASSERT_TRUE(world) << world.error().text();
  EXPECT_EQ(world->servers.size(), 2u);
  EXPECT_EQ(world->dm_conversations.size(), 2u);
  EXPECT_EQ(world->server_layouts.size(), 2u);
  ASSERT_TRUE(world->account);
  EXPECT_EQ(service->requests().at(0).bearer(), "tok");

  const auto servers = run(rest->bootstrap_servers());
  ASSERT_TRUE(servers) << servers.error().text();
  ASSERT_EQ(servers->servers.size(), 1u);
  EXPECT_TRUE(servers->servers.front().unread);
  EXPECT_EQ(*servers->unread_counts.find_value("c"), 1u);
}

TEST_F(ServiceCalls, BootstrapFailures) {
  struct Case {
    const char* name;
    Answer answer;
    const char* outcome;
  };
  const std::vector<Case> cases{
      {"reads, but not as the core's record",
       Answer::json(200, R"({"serverLayouts":{"s1":[{"type":"folder","id":"x"}]}})"),
       "decode: an answer's shape: unknown variant `unknown`, expected `channel` or `section`"},
      {"empty", Answer::empty(200), "decode: GET /api/bootstrap: "},
      {"refused", Answer::json(500, R"({"error":"boom"})"), "status 500: GET /api/bootstrap 500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    service->answer("GET", "/api/bootstrap", c.answer);
    const auto world = run(make_rest()->bootstrap());
    ASSERT_FALSE(world);
    EXPECT_TRUE(outcome(world).starts_with(c.outcome)) << outcome(world);
    if (auto* status = std::get_if<api::ApiError::Status>(&world.error().kind)) {
      EXPECT_EQ(status->call, std::nullopt);
    }
  }
}

TEST_F(ServiceCalls, ClientConfigReadsAndWrites) {
  service->answer("GET", "/api/users/me/client-config",
                  Answer::json(200, R"({"gifFavourites":[{"slug":"a"}],"zoom":1.5})"));
  service->answer("PUT", "/api/users/me/client-config", Answer::empty(204));
  auto rest = make_rest();

  const auto config = run(rest->client_config());
  ASSERT_TRUE(config) << config.error().text();
  EXPECT_EQ(*config, parsed(R"({"gifFavourites":[{"slug":"a"}],"zoom":1.5})"));

  EXPECT_EQ(outcome(run(rest->put_client_config("sync/save & go", parsed(R"({"zoom":2})")))), "ok");
  const auto sent = service->requests().at(1);
  EXPECT_EQ(sent.target, "/api/users/me/client-config?origin=sync%2Fsave%20%26%20go");
  EXPECT_EQ(parsed(sent.body), parsed(R"({"zoom":2})"));

  // Nothing configured yet.
  SetUp();
  service->answer("GET", "/api/users/me/client-config", Answer::empty(200));
  EXPECT_EQ(run(make_rest()->client_config()).value(), Json());
}

TEST_F(ServiceCalls, LogUploadSendsTheEntriesAndReportsRateLimits) {
  service->answer_once("POST", "/api/logs", Answer::empty(204));
  service->answer_once("POST", "/api/logs", Answer::retry_after(429, "120"));
  auto rest = rest_with_session("tok", "ref");
  const auto entries =
      parsed(R"([{"event":"join","level":"info","sessionId":"s","platform":"p","appVersion":"1",)"
             R"("clientTimeMs":-5,"seq":7,"context":{"ms":12}}])");

  EXPECT_TRUE(run(rest->upload_logs(1000, entries)));
  const auto sent = service->requests().at(0);
  EXPECT_EQ(sent.body,
            R"({"sentAtMs":1000,"entries":[{"event":"join","level":"info","sessionId":"s",)"
            R"("platform":"p","appVersion":"1","clientTimeMs":-5,"context":{"ms":12},"seq":7}]})");
  EXPECT_EQ(sent.bearer(), "tok");

  const auto limited = run(rest->upload_logs(2000, Json::array()));
  ASSERT_FALSE(limited);
  EXPECT_EQ(limited.error(),
            (api::LogUploadError{api::LogUploadError::RateLimited{std::string("120")}}));
}

TEST_F(ServiceCalls, LogEntriesThatDoNotReadAreNotSent) {
  auto rest = make_rest();
  const auto sent = run(rest->upload_logs(1, parsed(R"([{"level":"info"}])")));
  ASSERT_FALSE(sent);
  const auto* error = std::get_if<api::ApiError>(&sent.error().kind);
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(error->text().starts_with("decode: log entries: ")) << error->text();
  EXPECT_TRUE(service->requests().empty());
}

constexpr std::string_view kGifKey =
    "GifKeyGifKeyGifKeyGifKeyGifKeyGifKeyGifKeyGifKeyGifKeyGifKeyGifKey";

TEST_F(ServiceCalls, GifsGoToTheGifServiceWithItsKey) {
  const std::string feed = fmt::format("/api/v1/{}/gifs/search", kGifKey);
  service->answer("GET", feed, Answer::json(200, R"({"data":[{"slug":"a"},3,{"slug":"b"}]})"));
  service->answer("POST", fmt::format("/api/v1/{}/gifs/share/x%20y", kGifKey), Answer::empty(500));
  auto rest = make_rest(api::ApiConfig::build(
      service->base(), "en", api::ApiConfig::Gifs{service->base(), std::string(kGifKey)}));

  const auto items = run(rest->gif_feed("cats & dogs", 2));
  ASSERT_TRUE(items) << items.error().text();
  EXPECT_EQ(*items, (std::vector<Json>{parsed(R"({"slug":"a"})"), parsed(R"({"slug":"b"})")}));
  const auto sent = service->requests().at(0);
  EXPECT_EQ(sent.target, feed + "?q=cats%20%26%20dogs&page=2&per_page=24&type_filter=gif");
  // The GIF service gets no token of ours.
  EXPECT_EQ(sent.header("Authorization"), std::nullopt);

  // Any answer to the share note counts as done.
  EXPECT_EQ(outcome(run(rest->gif_shared("x y"))), "ok");
  EXPECT_EQ(service->requests().size(), 2u);
}

TEST_F(ServiceCalls, GifsWithoutAKeyAskNothing) {
  auto rest = make_rest();
  EXPECT_EQ(run(rest->gif_feed(std::nullopt, 0)).value(), std::vector<Json>{});
  EXPECT_EQ(outcome(run(rest->gif_shared("x"))), "ok");
  EXPECT_TRUE(service->requests().empty());
}

TEST_F(ServiceCalls, WispReportIsLabelledWhenRefused) {
  service->answer_once("POST", "/api/support/wisp-report", Answer::json(201, R"({"id":"r1"})"));
  service->answer_once("POST", "/api/support/wisp-report", Answer::json(400, R"({})"));
  auto rest = make_rest();
  EXPECT_EQ(outcome(run(rest->report_wisp("w1", "spam", "x"))), "ok");
  EXPECT_EQ(service->requests().at(0).body, R"({"wispId":"w1","reason":"spam","comment":"x"})");

  const auto refused = run(rest->report_wisp("w1", "spam", "x"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(),
            (api::ApiError{api::ApiError::Status{
                400, "net.social.reportWisp", "POST /api/support/wisp-report 400", std::nullopt}}));
}

}  // namespace
}  // namespace tivak::core::testing
