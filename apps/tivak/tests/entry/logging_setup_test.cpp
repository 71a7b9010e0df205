#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/scoped_env.hpp"
#include "tivak/entry/logging_setup.hpp"

namespace tivak::app::logging {
namespace {

namespace fs = std::filesystem;
namespace log = base::log;

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LoggingSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tivak-logging-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    env_.set("XDG_CONFIG_HOME", dir_.c_str());
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  testing::ScopedEnv env_;
};

TEST_F(LoggingSetup, Colours) {
  EXPECT_TRUE(colour_wanted(nullptr));
  EXPECT_TRUE(colour_wanted(""));
  EXPECT_FALSE(colour_wanted("1"));
  EXPECT_FALSE(colour_wanted("0"));
}

TEST_F(LoggingSetup, LogFileInTheDataFolder) {
  auto file = log_file("9.4.1");
  ASSERT_TRUE(file.has_value());
  const fs::path path = dir_ / "Tivak" / "tivak.log";
  EXPECT_TRUE(read_all(path).starts_with("--- "));
  EXPECT_TRUE(read_all(path).ends_with(" tivak 9.4.1\n"));

  // Lines go to the file, without colour, and only what the filter takes.
  auto logger = make_logger(std::nullopt, std::move(file), true);
  logger->log({log::Level::info, "tivak_core::boot", "hidden", {}, {}});
  logger->log({log::Level::info, "tivak_voice::join::timing", "join took", {}, {}});
  logger->log({log::Level::warn, "tivak_core::boot", "odd", {}, {}});
  const std::string text = read_all(path);
  EXPECT_EQ(text.find("hidden"), std::string::npos);
  EXPECT_NE(text.find("  INFO tivak_voice::join::timing: join took\n"), std::string::npos);
  EXPECT_NE(text.find("  WARN tivak_core::boot: odd\n"), std::string::npos);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
}

TEST_F(LoggingSetup, NoDataFolderNoFile) {
  testing::ScopedEnv env("XDG_CONFIG_HOME", nullptr);
  env.set("HOME", nullptr);
  EXPECT_FALSE(log_file("9.4.1").has_value());
}

TEST_F(LoggingSetup, UnmakeableFolderNoFile) {
  std::ofstream(dir_ / "Tivak") << "a file where the folder belongs";
  EXPECT_FALSE(log_file("9.4.1").has_value());
}

TEST_F(LoggingSetup, BadFilterFallsBackToWarn) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  auto logger =
      make_logger(std::string_view("info,tivak_core=loud"), log::LogFile(pipe_fds[1]), false);
  EXPECT_FALSE(logger->wants(log::Level::info, "tivak_voice"));
  EXPECT_TRUE(logger->wants(log::Level::warn, "tivak_voice"));
  auto silent = make_logger(std::string_view(""), std::nullopt, false);
  EXPECT_FALSE(silent->wants(log::Level::error, "tivak_core"));
  ::close(pipe_fds[0]);
}

}  // namespace
}  // namespace tivak::app::logging
