#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/saved_file.hpp"

namespace tivak::base {
namespace {

std::string read_all(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SavedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tivak-saved-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(SavedFile, ReplacesWholeAndLeavesNoTemporary) {
  const auto path = dir_ / "window.json";
  ASSERT_TRUE(save_file(path, "first"));
  ASSERT_TRUE(save_file(path, "second, longer"));
  EXPECT_EQ(read_all(path), "second, longer");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "window.json.tmp"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SavedFile, FailureKeepsTheEarlierFile) {
  const auto path = dir_ / "settings.json";
  ASSERT_TRUE(save_file(path, "kept"));
  // A folder in the way of the temporary file makes the save fail.
  std::filesystem::create_directory(dir_ / "settings.json.tmp");
  const auto result = save_file(path, "lost");
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("settings.json.tmp"), std::string::npos);
  EXPECT_EQ(read_all(path), "kept");
  // A missing folder is an error, not a crash.
  EXPECT_FALSE(save_file(dir_ / "missing" / "x.json", "x"));
}

}  // namespace
}  // namespace tivak::base
