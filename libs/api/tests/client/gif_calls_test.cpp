// The GIF service: addresses, how the feed's items are found, and what its failures become.

#include <gtest/gtest.h>

#include "api/gifs/gif_calls.hpp"
#include "api/gifs/gif_settings.hpp"
#include "log_capture.hpp"
#include "rest_fixture.hpp"

namespace tivak::api::testing {
namespace {

namespace json = base::json;

constexpr std::string_view kKey =
    "k3yK3yk3yK3yk3yK3yk3yK3yk3yK3yk3yK3yk3yK3yk3yK3yk3yK3yk3yK3y0123";

class Gifs : public RestTest {
 protected:
  ApiClient gif_client() {
    return make_client(ApiConfig::build(service->base(), "en",
                                        ApiConfig::Gifs{service->base(), std::string(kKey)}));
  }
  std::string below_key(std::string_view rest) const {
    return fmt::format("/api/v1/{}{}", kKey, rest);
  }
};

TEST_F(Gifs, FeedAddressesForSearchAndTrending) {
  service->answer("GET", below_key("/gifs/search"),
                  Answer::json(200, R"({"data":[{"slug":"a"}]})"));
  service->answer("GET", below_key("/gifs/trending"),
                  Answer::json(200, R"({"items":[{"slug":"b"}]})"));
  auto client = gif_client();

  auto found = run(gifs::gif_feed(client, "cats & dogs", 3));
  ASSERT_TRUE(found) << found.error().text();
  ASSERT_EQ(found->size(), 1u);
  EXPECT_EQ(json::dump(found->at(0)), R"({"slug":"a"})");
  auto trending = run(gifs::gif_feed(client, std::nullopt, 0));
  ASSERT_TRUE(trending);
  EXPECT_EQ(trending->size(), 1u);

  const auto seen = service->requests();
  EXPECT_EQ(seen[0].target,
            below_key("/gifs/search?q=cats%20%26%20dogs&page=3&per_page=24&type_filter=gif"));
  EXPECT_EQ(seen[1].target, below_key("/gifs/trending?page=0&per_page=24&type_filter=gif"));
  // The GIF service gets no token and no language.
  EXPECT_EQ(seen[0].header("Authorization"), std::nullopt);
  EXPECT_EQ(seen[0].header("Accept-Language"), std::nullopt);
}

TEST(GifFeedItems, FoundByTheAnswersShape) {
  struct Case {
    const char* answer;
    const char* items;  // the kept items as a compact array
  };
  const std::vector<Case> cases{
      {R"({"data":{"data":[{"a":1},3,{"b":2}]}})", R"([{"a":1},{"b":2}])"},
      {R"({"data":[{"a":1},"x",null]})", R"([{"a":1}])"},
      {R"({"items":[{"a":1}]})", R"([{"a":1}])"},
      {R"({"data":{"items":[{"a":1}]}})", "[]"},
      {R"({"data":{},"items":[{"a":1}]})", R"([{"a":1}])"},
      {R"({"data":null,"items":[{"a":1}]})", R"([{"a":1}])"},
      {R"({"data":{"data":{"a":1}},"items":[{"b":1}]})", "[]"},
      {R"({"items":{"a":1}})", "[]"},
      {R"([{"a":1}])", "[]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    json::Value kept = json::Value::array();
    for (auto& item : gifs::feed_items(json::parse(c.answer).value()))
      kept.push_back(std::move(item));
    EXPECT_EQ(json::dump(kept), c.items);
  }
}

TEST_F(Gifs, AnErrorStatusIsLoggedAndTheBodyStillRead) {
  service->answer_once("GET", below_key("/gifs/trending"), Answer::json(500, R"({"data": []})"));
  service->answer_once("GET", below_key("/gifs/search"), Answer::text(500, "<html>oops</html>"));
  auto client = gif_client();
  LogCapture::get().clear();

  auto empty = run(gifs::gif_feed(client, std::nullopt, 2));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  EXPECT_TRUE(LogCapture::get().has("tivak_api::gifs: GIF trending answered 500, page 2"));

  auto html = run(gifs::gif_feed(client, "x", 1));
  ASSERT_FALSE(html);
  EXPECT_TRUE(html.error().text().starts_with("decode: the GIF feed: ")) << html.error().text();
}

TEST_F(Gifs, SharingCountsAnyAnswerAsDone) {
  service->answer("POST", below_key("/gifs/share/g%2F1"), Answer::empty(500));
  auto client = gif_client();
  EXPECT_TRUE(run(gifs::gif_shared(client, "g/1")));
  EXPECT_EQ(service->requests().at(0).target, below_key("/gifs/share/g%2F1"));

  for (const char* id : {"", ".", ".."}) {
    auto refused = run(gifs::gif_shared(client, id));
    ASSERT_FALSE(refused) << id;
    EXPECT_TRUE(std::holds_alternative<ApiError::Decode>(refused.error().kind));
  }
  EXPECT_EQ(service->requests().size(), 1u);
}

TEST_F(Gifs, WithoutAKeyNothingIsAsked) {
  auto client = make_client();
  auto feed = run(gifs::gif_feed(client, "cats", 1));
  ASSERT_TRUE(feed);
  EXPECT_TRUE(feed->empty());
  EXPECT_TRUE(run(gifs::gif_shared(client, "g1")));
  EXPECT_TRUE(service->requests().empty());
}

TEST(GifSettings, ComeFromTheEnvironmentOnly) {
  struct Case {
    const char* root;
    const char* key;
    ApiConfig::Gifs expected;
  };
  const std::vector<Case> cases{
      {"https://gifs.example.test/", " k1 ", {"https://gifs.example.test", " k1 "}},
      {nullptr, "k1", {}},
      {"https://gifs.example.test", nullptr, {}},
      {"https://gifs.example.test", "  ", {}},
  };
  for (const auto& c : cases) {
    if (c.root) {
      ::setenv(gifs::kRootVariable, c.root, 1);
    } else {
      ::unsetenv(gifs::kRootVariable);
    }
    if (c.key) {
      ::setenv(gifs::kKeyVariable, c.key, 1);
    } else {
      ::unsetenv(gifs::kKeyVariable);
    }
    const auto got = gifs::settings_from_environment();
    EXPECT_EQ(got.root, c.expected.root);
    EXPECT_EQ(got.key, c.expected.key);
  }
  ::unsetenv(gifs::kRootVariable);
  ::unsetenv(gifs::kKeyVariable);
  EXPECT_EQ(ApiConfig::build("http://x", "en", gifs::settings_from_environment()).gif_base,
            std::nullopt);
}

}  // namespace
}  // namespace tivak::api::testing
