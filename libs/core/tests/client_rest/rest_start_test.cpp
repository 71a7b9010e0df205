// The core's start on the real service: the base check, where the session is kept, and the
// GIF settings taken from the start's configuration.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "client_rest_fixture.hpp"
#include "core/api_rest/client_rest/rest_start.hpp"

namespace tivak::core::testing {
namespace {

namespace fs = std::filesystem;

class RestStartTest : public ClientRestTest {
 protected:
  void SetUp() override {
    ClientRestTest::SetUp();
    folder = fs::temp_directory_path() /
             fmt::format("tivak_rest_start_{}_{}", ::getpid(),
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    service->serve_sign_in(harness::SignIn{"u1", "ada", "pw-1", "ref-1"});
  }
  void TearDown() override { fs::remove_all(folder); }

  RestStart start_with(std::optional<fs::path> data_folder) {
    RestStart start;
    start.core.api_base = service->base() + "/";
    start.core.data_folder = std::move(data_folder);
    start.client.clock = clock;
    return start;
  }

  static unsigned mode_of(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
  }

  fs::path folder;
};

TEST_F(RestStartTest, BadBasesDoNotStart) {
  for (const char* base : {"ftp://example.org", "", "example.org"}) {
    SCOPED_TRACE(base);
    RestStart start;
    start.core.api_base = base;
    const auto made = make_client_rest(start);
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error(),
              fmt::format("the client did not start: `{}` is not an API address: give http:// or "
                          "https:// and a host, e.g. http://127.0.0.1:5231",
                          base));
  }
}

TEST_F(RestStartTest, StartWithABadBaseStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  RestStart start;
  start.core.api_base = "ftp://example.org";
  EXPECT_DEATH(start_rest(start), "the client did not start: `ftp://example.org`");
}

TEST_F(RestStartTest, SessionFileIsTheOwnersOnlyAndSurvivesARestart) {
  const fs::path data = folder / "deeper" / "data";
  auto rest = make_client_rest(start_with(data)).value();
  EXPECT_EQ(rest->client().config().base, service->base());
  ASSERT_TRUE(run(rest->login("ada", "pw-1")));

  EXPECT_EQ(mode_of(data / "session.json"), 0600u);
  EXPECT_EQ(mode_of(data), 0700u);
  EXPECT_EQ(mode_of(folder / "deeper"), 0700u);

  auto again = make_client_rest(start_with(data)).value();
  ASSERT_TRUE(again->stored_sign_in());
  EXPECT_EQ(again->token(), rest->token());

  again->sign_out();
  EXPECT_FALSE(fs::exists(data / "session.json"));
}

TEST_F(RestStartTest, WithoutADataFolderTheBasesOwnFolderIsUsed) {
  const char* held = std::getenv("XDG_CONFIG_HOME");
  const std::optional<std::string> before = held ? std::optional<std::string>(held) : std::nullopt;
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  auto rest = make_client_rest(start_with(std::nullopt));
  if (before) {
    ::setenv("XDG_CONFIG_HOME", before->c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
  ASSERT_TRUE(rest);
  ASSERT_TRUE(run((*rest)->login("ada", "pw-1")));
  EXPECT_TRUE(
      fs::exists(folder / "Tivak" / fmt::format("127.0.0.1-{}", service->port()) / "session.json"));
}

TEST_F(RestStartTest, GifBaseComesFromTheStartsSettings) {
  auto start = start_with(folder);
  start.gifs = api::ApiConfig::Gifs{"https://gifs.example", "  key-1  "};
  EXPECT_EQ(make_client_rest(start).value()->client().config().gif_base,
            "https://gifs.example/api/v1/key-1");
  start.gifs.key = " \t";
  EXPECT_EQ(make_client_rest(start).value()->client().config().gif_base, std::nullopt);
}

}  // namespace
}  // namespace tivak::core::testing
