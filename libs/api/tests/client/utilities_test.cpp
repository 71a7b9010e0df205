// The hand-off token, the channel access words and the local game-data client.

#include <gtest/gtest.h>

#include <set>

#include "api/api/channels/known_access.hpp"
#include "api/auth/random_token.hpp"
#include "api/league/game_data_client.hpp"
#include "rest_fixture.hpp"

namespace tivak::api::testing {
namespace {

TEST(RandomToken, FortyThreeUrlSafeCharacters) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const auto token = auth::random_token();
    EXPECT_EQ(token.size(), 43u);
    EXPECT_EQ(
        token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos)
        << token;
    seen.insert(token);
  }
  EXPECT_EQ(seen.size(), 50u);
}

TEST(KnownAccess, OnlyTheThreeWordsStay) {
  struct Case {
    std::optional<std::string> given;
    std::optional<std::string> kept;
  };
  const std::vector<Case> cases{
      {"read", "read"},         {"locked", "locked"},         {"hidden", "hidden"},
      {"Locked", std::nullopt}, {"read ", std::nullopt},      {"private", std::nullopt},
      {"", std::nullopt},       {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    Channel channel;
    channel.id = "c1";
    channel.access = c.given;
    auto kept = channels::known_access(channel);
    EXPECT_EQ(kept.access, c.kept) << c.given.value_or("(none)");
    EXPECT_EQ(kept.id, "c1");
  }
}

TEST(GameData, OnlyLiteralLoopbackAddresses) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const std::vector<Case> cases{
      {"https://127.0.0.1:2999/liveclientdata/allgamedata", true},
      {"http://127.1.2.3/x", true},
      {"https://[::1]:2999/x", true},
      {"https://localhost:2999/x", false},
      {"https://example.test/x", false},
      {"https://10.0.0.1/x", false},
      {"https://user@127.0.0.1/x", false},
      {"file:///etc/passwd", false},
      {"ftp://127.0.0.1/x", false},
      {"https://127.0.0.1.example.test/x", false},
      {"https://127.0.0.01/x", false},
      {"https://127.0.0.1@example.test/x", false},
      {"https://127.0.0.1:123456/x", false},
      {"https://[::1]/x", true},
      {"https://[::2]/x", false},
      {"https://[::1]x/", false},
      {"https://127.0.0.1\\@example.test/x", false},
      {"HTTPS://127.0.0.1?x", true},
      {"not a url", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(league::on_this_machine(c.url), c.allowed) << c.url;
}

using GameDataClient = RestTest;

TEST_F(GameDataClient, SharedReadsThisMachineOnlyWithoutRedirects) {
  auto client = league::http_client();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(league::http_client(), client);

  service->answer("GET", "/liveclientdata/allgamedata", Answer::json(200, R"({"events":[]})"));
  service->answer("GET", "/moved", Answer::redirect(302, url("/liveclientdata/allgamedata")));
  service->answer("GET", "/huge", Answer::text(200, std::string(league::kMaxAnswer + 1, 'x')));

  auto read = run(client->get(url("/liveclientdata/allgamedata")));
  ASSERT_TRUE(read) << read.error().text();
  EXPECT_EQ(read->body, R"({"events":[]})");
  auto moved = run(client->get(url("/moved")));
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->status, 302);
  auto huge = run(client->get(url("/huge")));
  ASSERT_FALSE(huge);
  EXPECT_EQ(huge.error().kind, http::HttpError::Kind::too_large);

  auto refused = run(client->get("https://example.test/liveclientdata/allgamedata"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, http::HttpError::Kind::invalid_request);
  EXPECT_EQ(service->count("GET", "/liveclientdata/allgamedata"), 1u);
}

}  // namespace
}  // namespace tivak::api::testing
