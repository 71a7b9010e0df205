// Sending a batch of log entries: the body as written, and how the answer maps.

#include <gtest/gtest.h>

#include <limits>

#include "api/api/logs/log_upload.hpp"
#include "rest_fixture.hpp"

namespace tivak::api::testing {
namespace {

using LogUpload = RestTest;

LogEntry plain_entry() {
  LogEntry entry;
  entry.event = "hub.reconnect";
  entry.level = "info";
  entry.session_id = "s-1";
  entry.platform = "Linux desktop";
  entry.app_version = "9.4.1";
  entry.client_time_ms = -5;
  entry.seq = std::numeric_limits<std::uint64_t>::max();
  return entry;
}

TEST(LogBatchBody, WrittenCompactInTheRecordsOrder) {
  EXPECT_EQ(log_batch_body(5, {}), R"({"sentAtMs":5,"entries":[]})");

  auto full = plain_entry();
  full.message = "line\t\"two\"\x01";
  full.context = base::json::parse(R"({"ms":12,"why":null})").value();
  EXPECT_EQ(log_batch_body(-1, {plain_entry(), full}),
            R"({"sentAtMs":-1,"entries":[)"
            R"({"event":"hub.reconnect","level":"info","sessionId":"s-1",)"
            R"("platform":"Linux desktop","appVersion":"9.4.1","clientTimeMs":-5,)"
            R"("seq":18446744073709551615},)"
            R"({"event":"hub.reconnect","level":"info","message":"line\t\"two\"\u0001",)"
            R"("sessionId":"s-1","platform":"Linux desktop","appVersion":"9.4.1",)"
            R"("clientTimeMs":-5,"context":{"ms":12,"why":null},)"
            R"("seq":18446744073709551615}]})");
}

TEST_F(LogUpload, SendsTheBatchWithTheTokenOnly) {
  service->answer("POST", "/api/logs", Answer::empty(204));
  auto client = client_with_session("tok-1", "ref-1");
  EXPECT_TRUE(run(upload_logs(client, 7, {plain_entry()})));

  const auto sent = service->requests().at(0);
  EXPECT_EQ(sent.body, log_batch_body(7, {plain_entry()}));
  EXPECT_EQ(sent.header("Content-Type"), "application/json");
  EXPECT_EQ(sent.bearer(), "tok-1");
  EXPECT_EQ(sent.header("Accept-Language"), std::nullopt);
}

TEST_F(LogUpload, RateLimitsComeBackApart) {
  struct Case {
    const char* name;
    Answer answer;
    std::optional<std::string> retry_after;
  };
  const std::vector<Case> cases{
      {"no header", Answer::empty(429), std::nullopt},
      {"seconds, unparsed", Answer::retry_after(429, "120"), "120"},
      {"a tab inside", Answer::retry_after(429, "1\t20"), "1\t20"},
      {"not ascii", Answer::retry_after(429, "\xC3\xA9t\xC3\xA9"), std::nullopt},
      {"empty", Answer::retry_after(429, ""), ""},
  };
  auto client = make_client();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service->answer_once("POST", "/api/logs", c.answer);
    auto result = run(upload_logs(client, 1, {}));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), (LogUploadError{LogUploadError::RateLimited{c.retry_after}}));
  }
}

TEST_F(LogUpload, OtherStatusesAreApiErrorsWithoutRefresh) {
  service->answer("POST", "/api/logs", Answer::json(401, R"({"over":{"kind":"x"}})"));
  serve_refresh();
  auto client = make_client();
  auto result = run(upload_logs(client, 1, {plain_entry()}));
  ASSERT_FALSE(result);
  const auto sent = service->requests().at(0);
  EXPECT_EQ(sent.header("Authorization"), std::nullopt);
  auto* error = std::get_if<ApiError>(&result.error().kind);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(*error,
            (ApiError{ApiError::Status{401, std::nullopt, "POST /api/logs 401", std::nullopt}}));
  EXPECT_EQ(error->text(), "status 401: POST /api/logs 401");
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 0u);
  EXPECT_EQ(service->count("POST", "/api/logs"), 1u);
}

}  // namespace
}  // namespace tivak::api::testing
