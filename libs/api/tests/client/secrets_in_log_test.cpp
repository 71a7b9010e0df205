// Tokens, passwords and the GIF key never reach a log line, whatever goes wrong.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "api/api/logs/log_upload.hpp"
#include "api/gifs/gif_calls.hpp"
#include "log_capture.hpp"
#include "rest_fixture.hpp"

namespace tivak::api::testing {
namespace {

namespace fs = std::filesystem;

using SecretsInLog = RestTest;

constexpr std::string_view kPassword = "pw-Secret-1";
constexpr std::string_view kGifKey =
    "GifKeyGifKeyGifKeyGifKeyGifKeyGifKeyGifKeyGifKeyGifKeyGifKey0000";

TEST_F(SecretsInLog, NoSecretInAnyLine) {
  const fs::path folder =
      fs::temp_directory_path() / ("tivak_secrets_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  // A folder in place of the file: every save and removal fails, and says so.
  fs::create_directories(folder / "session.json" / "inside");

  const std::string token = service->issue_token("u1");
  const std::string login_answer = fmt::format(
      R"({{"userId":"u1","username":"ada","token":"{}","refreshToken":"ref-Secret-1"}})", token);
  service->answer_once("POST", "/api/auth/login", Answer::json(401, R"({"error":"nope"})"));
  service->answer_once("POST", "/api/auth/login", Answer::json(200, R"({"token":5})"));
  service->answer("POST", "/api/auth/login", Answer::json(200, login_answer));
  service->answer_once("POST", "/api/auth/refresh", Answer::empty(500));
  service->answer_once("POST", "/api/auth/refresh",
                       Answer::json(200, R"({"userId":"u1","token":"tok-Secret-2",)"
                                         R"("refreshToken":"ref-Secret-2"})"));
  service->answer("POST", "/api/auth/refresh", Answer::empty(401));
  service->answer("GET", "/api/me", Answer::empty(401));
  service->answer("POST", "/api/logs", Answer::empty(401));
  service->answer("GET", fmt::format("/api/v1/{}/gifs/trending", kGifKey),
                  Answer::text(500, fmt::format("<html>{}</html>", kGifKey)));

  LogCapture::get().clear();
  {
    auto config = ApiConfig::build(service->base(), "en",
                                   ApiConfig::Gifs{service->base(), std::string(kGifKey)});
    auto client =
        ApiClient::create(config, std::make_shared<FileSessionStore>(folder / "session.json"),
                          ApiClient::Options{clock});
    EXPECT_FALSE(run(client.login("ada", std::string(kPassword))));
    EXPECT_FALSE(run(client.login("ada", std::string(kPassword))));
    ASSERT_TRUE(run(client.login("ada", std::string(kPassword))));
    EXPECT_FALSE(run(client.execute(ApiRequest::make(http::Method::get, "/api/me"))));
    EXPECT_FALSE(run(client.execute(ApiRequest::make(http::Method::get, "/api/me"))));
    clock->advance(1min);
    EXPECT_FALSE(run(client.execute(ApiRequest::make(http::Method::get, "/api/me"))));
    EXPECT_FALSE(run(upload_logs(client, 1, {})));
    EXPECT_FALSE(run(gifs::gif_feed(client, std::nullopt, 1)));
    client.sign_out();
  }
  {
    // A GIF service that cannot be reached.
    auto config = ApiConfig::build(service->base(), "en",
                                   ApiConfig::Gifs{"http://127.0.0.1:1", std::string(kGifKey)});
    auto client = ApiClient::create(config, store, ApiClient::Options{clock});
    EXPECT_FALSE(run(gifs::gif_feed(client, "cats", 1)));
  }
  fs::remove_all(folder);

  const auto lines = LogCapture::get().lines();
  // The failures above were logged: the search below is not empty-handed.
  EXPECT_GE(lines.size(), 6u);
  for (std::string_view secret :
       {kPassword, std::string_view(token), std::string_view("ref-Secret-1"),
        std::string_view("tok-Secret-2"), std::string_view("ref-Secret-2"), kGifKey}) {
    for (const auto& line : lines)
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace tivak::api::testing
