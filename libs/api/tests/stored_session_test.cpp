#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "api/auth/stored_session.hpp"

namespace tivak::api {
namespace {

namespace fs = std::filesystem;

class SessionFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tivak_session_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  static std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  fs::path folder_;
};

TEST(StoredSessionText, ReadingRules) {
  struct Case {
    const char* name;
    std::string text;
    bool reads;
  };
  const std::vector<Case> cases = {
      {"empty object", "{}", true},
      {"unknown nested key", R"({"token":"t","extra":[{"a":[1,{"b":null}]},[[]]]})", true},
      {"null refreshed time", R"({"tokenRefreshedAt":null})", false},
      {"fractional refreshed time", R"({"tokenRefreshedAt":1.5})", false},
      {"negative refreshed time", R"({"tokenRefreshedAt":-5})", true},
      {"refreshed time beyond i64", R"({"tokenRefreshedAt":9223372036854775808})", false},
      {"negative flags", R"({"flags":-1})", false},
      {"flags beyond u32", R"({"flags":4294967296})", false},
      {"largest flags", R"({"flags":4294967295})", true},
      {"guest as text", R"({"isGuest":"yes"})", false},
      {"token as number", R"({"token":5})", false},
      {"token twice", R"({"token":"a","token":"b"})", false},
      {"second object", R"({"token":"a"}{})", false},
      {"trailing white space", "{\"token\":\"a\"}\n\t ", true},
      {"byte order mark", "\xEF\xBB\xBF{}", false},
      {"a string", R"("token")", false},
      {"null", "null", false},
      {"an array", R"([null,null,0])", false},
      {"empty text", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StoredSession::from_file_text(c.text).has_value(), c.reads);
  }
  const auto empty = StoredSession::from_file_text("{}");
  EXPECT_EQ(*empty, StoredSession{});
  EXPECT_EQ(StoredSession::from_file_text(R"({"token":"t","extra":{"x":[1]}})")->token, "t");
}

TEST(StoredSessionText, WrittenFormByteForByte) {
  StoredSession session;
  session.token = "tok";
  session.refresh_token = "ref";
  session.token_refreshed_at = -12;
  session.user_id = "u1";
  session.nickname = "Ann \"A\"\nB\\\x01\x1f\b\f\r\t é";
  session.is_guest = true;
  session.flags = 4294967295u;
  const std::string expected =
      "{\n"
      "  \"token\": \"tok\",\n"
      "  \"refreshToken\": \"ref\",\n"
      "  \"tokenRefreshedAt\": -12,\n"
      "  \"userId\": \"u1\",\n"
      "  \"nickname\": \"Ann \\\"A\\\"\\nB\\\\\\u0001\\u001f\\b\\f\\r\\t é\",\n"
      "  \"avatarUrl\": null,\n"
      "  \"bannerUrl\": null,\n"
      "  \"bannerColor\": null,\n"
      "  \"avatarColor\": null,\n"
      "  \"email\": null,\n"
      "  \"isGuest\": true,\n"
      "  \"flags\": 4294967295\n"
      "}";
  EXPECT_EQ(session.to_file_text(), expected);
  EXPECT_EQ(StoredSession::from_file_text(expected), session);
}

TEST_F(SessionFile, WritesIntoAMissingFolderAndReadsBack) {
  const fs::path path = folder_ / "data" / "session.json";
  StoredSession session;
  session.token = "t";
  session.nickname = "quote \" and\nline";
  ASSERT_TRUE(StoredSession::write(path, session));
  EXPECT_EQ(slurp(path), session.to_file_text());
  EXPECT_EQ(slurp(path).substr(0, 1), "{");
  EXPECT_EQ(slurp(path).back(), '}');
  EXPECT_FALSE(fs::exists(folder_ / "data" / "session.json.tmp"));
  // The file holds tokens: only its owner may read it.
  const auto perms = fs::status(path).permissions();
  EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

  const auto back = StoredSession::read(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, session);
  EXPECT_FALSE(back->email);

  // A second write replaces the file whole.
  session.email = "a@b.c";
  ASSERT_TRUE(StoredSession::write(path, session));
  EXPECT_EQ(StoredSession::read(path), session);
}

TEST_F(SessionFile, ReadGivesNoneForMissingFolderOrBadFiles) {
  EXPECT_FALSE(StoredSession::read(folder_ / "session.json"));
  fs::create_directories(folder_ / "session.json");
  EXPECT_FALSE(StoredSession::read(folder_ / "session.json"));
  put(folder_ / "other" / "session.json", "{\"token\":");
  EXPECT_FALSE(StoredSession::read(folder_ / "other" / "session.json"));
  // An unknown key is skipped, but nesting deeper than the reader allows refuses the file.
  const auto with_unknown = [](int levels) {
    return "{\"token\":\"t\",\"x\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
  };
  put(folder_ / "deep" / "session.json", with_unknown(120));
  EXPECT_TRUE(StoredSession::read(folder_ / "deep" / "session.json"));
  put(folder_ / "deeper" / "session.json", with_unknown(130));
  EXPECT_FALSE(StoredSession::read(folder_ / "deeper" / "session.json"));
}

TEST_F(SessionFile, FailedWriteLeavesTheEarlierFile) {
  const fs::path path = folder_ / "session.json";
  StoredSession first;
  first.token = "first";
  ASSERT_TRUE(StoredSession::write(path, first));
  // A folder where the temporary file must go makes the write fail.
  fs::create_directories(folder_ / "session.json.tmp");
  StoredSession second;
  second.token = "second";
  const auto written = StoredSession::write(path, second);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().find("second"), std::string::npos);
  EXPECT_EQ(StoredSession::read(path), first);
}

TEST_F(SessionFile, RemovingTwiceSucceeds) {
  const fs::path path = folder_ / "session.json";
  ASSERT_TRUE(StoredSession::write(path, StoredSession{}));
  EXPECT_TRUE(StoredSession::remove(path));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(StoredSession::remove(path));
  // A folder in its place cannot be removed as a file.
  fs::create_directories(path / "inner");
  EXPECT_FALSE(StoredSession::remove(path));
}

}  // namespace
}  // namespace tivak::api
