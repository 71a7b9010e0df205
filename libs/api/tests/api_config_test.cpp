#include <gtest/gtest.h>

#include "api/config.hpp"

namespace tivak::api {
namespace {

TEST(ApiConfigBuild, TrimsSlashesAndFixesPlatformAndTimes) {
  const ApiConfig::Gifs gifs{"https://gifs.example", "  k3y  "};
  for (const char* base :
       {"http://127.0.0.1:5231", "http://127.0.0.1:5231/", "http://127.0.0.1:5231///"}) {
    SCOPED_TRACE(base);
    const auto config = ApiConfig::build(base, "en", gifs);
    EXPECT_EQ(config.base, "http://127.0.0.1:5231");
    EXPECT_EQ(config.language, "en");
    EXPECT_EQ(config.platform, "Linux desktop");
    EXPECT_EQ(config.request_timeout, std::chrono::seconds(15));
    EXPECT_EQ(config.retry_base, std::chrono::milliseconds(500));
    EXPECT_EQ(config.gif_base, "https://gifs.example/api/v1/k3y");
  }
}

TEST(ApiConfigBuild, BlankGifKeyLeavesNoGifBase) {
  EXPECT_FALSE(ApiConfig::build("http://x", "en", {"https://gifs.example", ""}).gif_base);
  EXPECT_FALSE(ApiConfig::build("http://x", "en", {"https://gifs.example", " \t\n"}).gif_base);
  // The stored base keeps inner and leading white space; only trailing slashes go.
  EXPECT_EQ(ApiConfig::build(" http://x/", "de", {}).base, " http://x");
}

}  // namespace
}  // namespace tivak::api
