#include "tivak/platform/saved_window.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace tivak::app {
namespace {

namespace fs = std::filesystem;
namespace json = base::json;

class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tivak-window-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void write(const std::string& text) { std::ofstream(folder_ / "window.json") << text; }
  std::string read() {
    std::ifstream file(folder_ / "window.json");
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  fs::path folder_;
};

TEST(SavedReading, Cases) {
  auto saved = json::from_text<Saved>(R"({"x":10,"y":20,"width":800,"height":600})");
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, (Saved{10, 20, 800, 600, false}));
  EXPECT_EQ(json::to_text(*saved),
            R"({"x":10.0,"y":20.0,"width":800.0,"height":600.0,"maximized":false})");

  saved = json::from_text<Saved>(R"([-1.5e1,0,1e3,2.5,true])");
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, (Saved{-15, 0, 1000, 2.5f, true}));
  saved = json::from_text<Saved>(R"([1,2,3,4])");
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->maximized);

  const std::vector<std::pair<std::string, std::string>> fails = {
      {R"({"x":10,"width":800,"height":600})", "missing field `y` at line 1 column 33"},
      {R"({"x":"10","y":20,"width":800,"height":600})",
       "invalid type: string \"10\", expected f32 at line 1 column 9"},
      {R"([1,2,3])", "invalid length 3, expected struct Saved with 5 elements at line 1 column 7"},
      {R"({"x":1,"y":2,"width":3,"height":4,"maximized":null})",
       "invalid type: null, expected a boolean at line 1 column 50"},
      {R"({"x":1,"y":2,"width":null,"height":4})",
       "invalid type: null, expected f32 at line 1 column 25"},
  };
  for (const auto& [text, want] : fails) {
    auto read = json::from_text<Saved>(text);
    ASSERT_FALSE(read) << text;
    EXPECT_EQ(read.error().text(), want) << text;
  }
}

TEST(SavedWriting, ShortestFloatsAndNotFiniteAsNull) {
  EXPECT_EQ(json::to_text(Saved{0.1f, -7.25f, 1280.5f, 16777216.0f, true}),
            R"({"x":0.1,"y":-7.25,"width":1280.5,"height":16777216.0,"maximized":true})");
  const Saved broken{1, 2, std::numeric_limits<float>::infinity(), std::nanf(""), false};
  const std::string text = json::to_text(broken);
  EXPECT_EQ(text, R"({"x":1.0,"y":2.0,"width":null,"height":null,"maximized":false})");
  EXPECT_FALSE(json::from_text<Saved>(text));
}

TEST_F(DataFolder, SavesAndLoadsWindowFile) {
  auto nothing = load_window(folder_);
  ASSERT_TRUE(nothing) << nothing.error();
  EXPECT_FALSE(*nothing);

  const Saved saved{10, 20, 800, 600, true};
  ASSERT_TRUE(save_window(folder_, saved));
  EXPECT_FALSE(fs::exists(folder_ / "window.json.tmp"));
  auto loaded = load_window(folder_);
  ASSERT_TRUE(loaded) << loaded.error();
  ASSERT_TRUE(*loaded);
  EXPECT_EQ(**loaded, saved);
  EXPECT_EQ((fs::status(folder_ / "window.json").permissions() & fs::perms::all),
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DataFolder, AFailedSaveLeavesTheEarlierFileWhole) {
  ASSERT_TRUE(save_window(folder_, Saved{1, 2, 300, 400, false}));
  const std::string before = read();
  // The temporary file cannot be made: the save fails and nothing is torn.
  fs::create_directory(folder_ / "window.json.tmp");
  auto failed = save_window(folder_, Saved{5, 6, 700, 800, true});
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().find("window.json.tmp"), std::string::npos) << failed.error();
  EXPECT_EQ(read(), before);
  auto loaded = load_window(folder_);
  ASSERT_TRUE(loaded && *loaded);
  EXPECT_EQ(**loaded, (Saved{1, 2, 300, 400, false}));
}

TEST_F(DataFolder, AFileThatDoesNotReadIsAnError) {
  write(R"({"x":1,"y":2,"width":3})");
  auto loaded = load_window(folder_);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error(), "missing field `height` at line 1 column 23");
  write("");
  loaded = load_window(folder_);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error(), "EOF while parsing a value at line 1 column 0");
}

}  // namespace
}  // namespace tivak::app
