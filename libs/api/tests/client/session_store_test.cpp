// Where the session is kept: the file store's file and folder, the client start's choice, and
// the local sign-out.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "api/client/client_start.hpp"
#include "rest_fixture.hpp"

namespace tivak::api::testing {
namespace {

namespace fs = std::filesystem;

class SessionStoreTest : public RestTest {
 protected:
  void SetUp() override {
    RestTest::SetUp();
    folder = fs::temp_directory_path() /
             ("tivak_store_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  static unsigned mode_of(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
  }
  static std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  ApiClient start_in(fs::path data_folder) {
    auto started = start_client(ClientStart{
        service->base() + "/", "en", std::move(data_folder), {}, ApiClient::Options{clock}});
    EXPECT_TRUE(started) << started.error();
    return std::move(*started);
  }

  fs::path folder;
};

constexpr const char* kSignIn =
    R"({"userId":"u1","username":"ada","nickname":"A \"quoted\"\nname","token":"tok-1",)"
    R"("refreshToken":"ref-1","isGuest":false,"flags":7})";

TEST_F(SessionStoreTest, ASignInIsSavedPrivatelyAndByteForByte) {
  service->answer("POST", "/api/auth/login", Answer::json(200, kSignIn));
  const fs::path data = folder / "Tivak" / "127.0.0.1";
  auto client = start_in(data);
  ASSERT_TRUE(run(client.login("ada", "pw")));

  const fs::path file = data / "session.json";
  EXPECT_EQ(slurp(file),
            "{\n"
            "  \"token\": \"tok-1\",\n"
            "  \"refreshToken\": \"ref-1\",\n"
            "  \"tokenRefreshedAt\": 0,\n"
            "  \"userId\": \"u1\",\n"
            "  \"nickname\": \"A \\\"quoted\\\"\\nname\",\n"
            "  \"avatarUrl\": null,\n"
            "  \"bannerUrl\": null,\n"
            "  \"bannerColor\": null,\n"
            "  \"avatarColor\": null,\n"
            "  \"email\": null,\n"
            "  \"isGuest\": false,\n"
            "  \"flags\": 7\n"
            "}");
  EXPECT_EQ(mode_of(file), 0600u);
  EXPECT_EQ(mode_of(data), 0700u);
  EXPECT_EQ(mode_of(folder / "Tivak"), 0700u);

  // The next start finds the session.
  auto restarted = start_in(data);
  EXPECT_EQ(restarted.token(), "tok-1");
  EXPECT_EQ(restarted.stored_sign_in()->nickname, "A \"quoted\"\nname");
}

TEST_F(SessionStoreTest, ALeftoverTemporaryFileIsRemoved) {
  const fs::path file = folder / "session.json";
  const fs::path leftover = folder / "session.json.tmp";
  fs::create_directories(folder);
  std::ofstream(leftover) << R"({"token":"older"})";
  fs::permissions(leftover, fs::perms(0644));

  FileSessionStore store(file);
  StoredSession session;
  session.token = "tok-2";
  ASSERT_TRUE(store.save(session));
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_EQ(mode_of(file), 0600u);
  EXPECT_EQ(store.load(), session);

  std::ofstream(leftover) << R"({"token":"older"})";
  ASSERT_TRUE(store.clear());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(leftover));
  // Nothing left to remove: still done.
  EXPECT_TRUE(store.clear());
  EXPECT_EQ(store.load(), std::nullopt);
}

TEST_F(SessionStoreTest, AFolderThatCannotBeMadeIsASaveFailure) {
  fs::create_directories(folder);
  std::ofstream(folder / "blocked") << "a file where the folder belongs";
  FileSessionStore store(folder / "blocked" / "session.json");
  auto saved = store.save(StoredSession{});
  ASSERT_FALSE(saved);
  EXPECT_NE(saved.error().find("blocked"), std::string::npos) << saved.error();
}

TEST_F(SessionStoreTest, SignOutForgetsTheSessionHereAndOnDisk) {
  service->answer("POST", "/api/auth/login", Answer::json(200, kSignIn));
  auto client = start_in(folder);
  ASSERT_TRUE(run(client.login("ada", "pw")));
  const auto generation = client.session_generation();

  client.sign_out();
  EXPECT_EQ(client.token(), std::nullopt);
  EXPECT_EQ(client.stored_sign_in(), std::nullopt);
  EXPECT_FALSE(fs::exists(folder / "session.json"));
  EXPECT_EQ(client.session_generation(), generation + 1);
  client.sign_out();
  EXPECT_EQ(client.session_generation(), generation + 2);
  EXPECT_TRUE(service->requests().size() == 1) << "a local sign-out tells nobody";
}

TEST_F(SessionStoreTest, StoredSignInRebuildsTheAnswer) {
  StoredSession stored;
  stored.user_id = "u1";
  stored.refresh_token = "ref-1";
  stored.nickname = "Ada";
  stored.email = "a@example.test";
  stored.token_refreshed_at = 99;
  stored.flags = 5;
  stored.is_guest = true;
  ASSERT_TRUE(store->save(stored));
  auto answer = make_client().stored_sign_in();
  ASSERT_TRUE(answer);
  AuthResponse expected;
  expected.user_id = "u1";
  expected.token = "";
  expected.refresh_token = "ref-1";
  expected.nickname = "Ada";
  expected.email = "a@example.test";
  expected.flags = 5;
  expected.is_guest = true;
  EXPECT_EQ(*answer, expected);

  stored.user_id.reset();
  stored.token = "tok";
  ASSERT_TRUE(store->save(stored));
  EXPECT_EQ(make_client().stored_sign_in(), std::nullopt);
}

TEST_F(SessionStoreTest, StartChecksTheAddressAndChoosesTheStore) {
  auto bad = start_client(ClientStart{"ftp://example.test", "en", std::nullopt, {}, {}});
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(),
            "the client did not start: `ftp://example.test` is not an API address: give http:// "
            "or https:// and a host, e.g. http://127.0.0.1:5231");

  service->answer("POST", "/api/auth/login", Answer::json(200, kSignIn));
  auto in_memory = start_client(ClientStart{service->base() + "//", "fr", std::nullopt, {}, {}});
  ASSERT_TRUE(in_memory);
  EXPECT_EQ(in_memory->config().base, service->base());
  EXPECT_EQ(in_memory->config().language, "fr");
  EXPECT_EQ(in_memory->config().platform, "Linux desktop");
  EXPECT_EQ(in_memory->config().request_timeout, 15s);
  ASSERT_TRUE(run(in_memory->login("ada", "pw")));
  EXPECT_EQ(in_memory->token(), "tok-1");

  EXPECT_NE(std::dynamic_pointer_cast<MemorySessionStore>(session_store_for(std::nullopt)),
            nullptr);
  auto file_store = std::dynamic_pointer_cast<FileSessionStore>(session_store_for(folder));
  ASSERT_NE(file_store, nullptr);
  EXPECT_EQ(file_store->path(), folder / "session.json");
}

}  // namespace
}  // namespace tivak::api::testing
