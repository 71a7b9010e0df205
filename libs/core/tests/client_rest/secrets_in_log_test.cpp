// Whatever goes wrong on the way through the real REST interface, no token, password or GIF
// key reaches a log line. The process's logger can be installed only once, so the calls run
// in a child process of their own that installs a logger catching every line.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "base/log/logger.hpp"
#include "client_rest_fixture.hpp"
#include "core/api_rest/client_rest/rest_start.hpp"

namespace tivak::core::testing {
namespace {

namespace fs = std::filesystem;

class Everything final : public base::log::Layer {
 public:
  explicit Everything(std::vector<std::string>& lines) : lines_(lines) {}
  bool wants(base::log::Level, std::string_view) const override { return true; }
  void on_event(const base::log::Event& event) override {
    std::lock_guard guard(lock_);
    lines_.push_back(fmt::format("{}: {}", event.target, event.message));
  }

 private:
  std::mutex lock_;
  std::vector<std::string>& lines_;
};

class SecretsInLog : public ClientRestTest {
 protected:
  [[noreturn]] void run_and_check();
};

constexpr std::string_view kPassword = "pw-Secret-1";
constexpr std::string_view kRefresh = "ref-Secret-1";
constexpr std::string_view kGifKey =
    "GifKeyGifKeyGifKeyGifKeyGifKeyGifKeyGifKeyGifKeyGifKeyGifKey0000";

// Exits 0 when no line holds a secret, 1 naming the first that does, 2 when the logger could
// not be installed.
void SecretsInLog::run_and_check() {
  std::vector<std::string> lines;
  auto logger = std::make_unique<base::log::Logger>();
  logger->add_layer(std::make_unique<Everything>(lines));
  if (!base::log::install(std::move(logger))) std::_Exit(2);

  harness::Service& loopback = *service;
  const fs::path folder = fs::temp_directory_path() / fmt::format("tivak_secrets_{}", ::getpid());
  fs::remove_all(folder);
  // A folder in place of the session file: every save and removal fails, and says so.
  fs::create_directories(folder / "session.json" / "inside");

  const std::string token = loopback.issue_token("u1");
  loopback.answer_once("POST", "/api/auth/login", Answer::json(401, R"({"error":"nope"})"));
  loopback.answer(
      "POST", "/api/auth/login",
      Answer::json(200, fmt::format(R"({{"userId":"u1","token":"{}","refreshToken":"{}"}})", token,
                                    kRefresh)));
  loopback.answer("GET", "/api/bootstrap",
                  Answer::json(200, R"({"serverLayouts":{"s":[{"type":"folder","id":"x"}]}})"));
  loopback.answer("GET", "/api/bootstrap/servers", Answer::empty(401));
  loopback.answer("POST", "/api/auth/refresh", Answer::empty(401));
  loopback.answer("POST", "/api/logs", Answer::empty(401));
  loopback.answer("POST", "/api/auth/logout", Answer::empty(500));
  loopback.answer("GET", fmt::format("/api/v1/{}/gifs/trending", kGifKey),
                  Answer::text(500, fmt::format("<html>{}</html>", kGifKey)));

  RestStart start;
  start.core.api_base = loopback.base();
  start.core.data_folder = folder;
  start.gifs = api::ApiConfig::Gifs{loopback.base(), std::string(kGifKey)};
  start.client.clock = clock;
  auto rest = make_client_rest(start).value();
  (void)run(rest->login("ada", std::string(kPassword)));
  (void)run(rest->login("ada", std::string(kPassword)));
  (void)run(rest->bootstrap());
  (void)run(rest->bootstrap_servers());
  (void)run(rest->upload_logs(1, Json::array()));
  (void)run(rest->gif_feed(std::nullopt, 0));
  (void)run(rest->logout());
  rest->sign_out();
  fs::remove_all(folder);

  const std::vector<std::string> secrets{token, std::string(kPassword), std::string(kRefresh),
                                         std::string(kGifKey)};
  if (lines.empty()) {
    std::fputs("no line was logged\n", stderr);
    std::_Exit(1);
  }
  for (const auto& line : lines) {
    for (const auto& secret : secrets) {
      if (line.find(secret) != std::string::npos) {
        std::fprintf(stderr, "a secret in: %s\n", line.c_str());
        std::_Exit(1);
      }
    }
  }
  std::_Exit(0);
}

TEST_F(SecretsInLog, NoSecretInAnyLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(run_and_check(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tivak::core::testing
