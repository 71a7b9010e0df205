#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/log/log_file.hpp"
#include "base/log/logger.hpp"

namespace tivak::base::log {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_bytes(const fs::path& p, std::size_t count, char fill = 'x') {
  std::ofstream out(p, std::ios::binary);
  out << std::string(count, fill);
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tivak-log-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  const std::chrono::system_clock::time_point now_{std::chrono::seconds(1700000000)};
};

TEST_F(LogFileTest, RollsOverOnlyPastAMebibyte) {
  const auto log = dir_ / "tivak.log";
  const auto prev = dir_ / "tivak.prev.log";

  write_bytes(log, 1'048'576);
  EXPECT_FALSE(roll_log(log));
  EXPECT_FALSE(fs::exists(prev));

  write_bytes(prev, 3, 'o');
  write_bytes(log, 1'048'577, 'n');
  EXPECT_TRUE(roll_log(log));
  EXPECT_FALSE(fs::exists(log));
  EXPECT_EQ(fs::file_size(prev), 1'048'577u);  // the older generation was replaced

  EXPECT_FALSE(roll_log(dir_ / "missing.log"));
  write_bytes(dir_ / "crash.log", 1'048'577);
  EXPECT_TRUE(roll_log(dir_ / "crash.log"));
  EXPECT_TRUE(fs::exists(dir_ / "crash.prev.log"));
}

TEST_F(LogFileTest, AppendsAHeaderPerRun) {
  const auto path = dir_ / "tivak.log";
  {
    auto file = open_log_file(path, "9.4.1", now_);
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(::write(file->fd(), "line\n", 5), 5);
  }
  { ASSERT_TRUE(open_log_file(path, "9.4.1", now_).has_value()); }
  EXPECT_EQ(read_all(path), "--- 1700000000 tivak 9.4.1\nline\n--- 1700000000 tivak 9.4.1\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LogFileTest, ExactlyAMebibyteKeepsGrowing) {
  const auto path = dir_ / "tivak.log";
  write_bytes(path, 1'048'576);
  ASSERT_TRUE(open_log_file(path, "9.4.1", now_).has_value());
  EXPECT_EQ(fs::file_size(path), 1'048'576u + 27u);
  EXPECT_FALSE(fs::exists(dir_ / "tivak.prev.log"));

  write_bytes(path, 1'048'577);
  ASSERT_TRUE(open_log_file(path, "9.4.1", now_).has_value());
  EXPECT_EQ(read_all(path), "--- 1700000000 tivak 9.4.1\n");
  EXPECT_EQ(fs::file_size(dir_ / "tivak.prev.log"), 1'048'577u);
}

TEST_F(LogFileTest, ClockBefore1970WritesZero) {
  const auto path = dir_ / "tivak.log";
  ASSERT_TRUE(
      open_log_file(path, "1.0", std::chrono::system_clock::time_point(std::chrono::seconds(-5))));
  EXPECT_EQ(read_all(path), "--- 0 tivak 1.0\n");
}

TEST_F(LogFileTest, UnopenableFileGivesNone) {
  EXPECT_FALSE(open_log_file(dir_ / "no" / "such" / "tivak.log", "1.0", now_).has_value());
}

class Capture final : public LineDestination {
 public:
  explicit Capture(std::string& out) : out_(out) {}
  bool write_line(std::string_view line) override {
    out_.append(line);
    return true;
  }

 private:
  std::string& out_;
};

TEST(TextLayer, WritesOnlyWhatItsFilterTakes) {
  std::string out;
  Logger logger;
  logger.add_layer(std::make_unique<TextLayer>(Filter::from_setting(std::string_view("info")),
                                               std::make_unique<Capture>(out),
                                               TextLayer::Options{}));
  EXPECT_TRUE(logger.wants(Level::info, "x"));
  EXPECT_FALSE(logger.wants(Level::debug, "x"));
  logger.log({Level::debug, "x", "hidden", {}, {}});
  const Field fields[] = {{"n", 1}};
  logger.log({Level::info, "x", "shown", fields, {}});
  ASSERT_EQ(out.size(), 28u + 19u);
  EXPECT_EQ(out.substr(27), "  INFO x: shown n=1\n");
}

}  // namespace
}  // namespace tivak::base::log
