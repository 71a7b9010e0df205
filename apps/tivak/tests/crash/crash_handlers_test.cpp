#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "base/fatal.hpp"
#include "tivak/crash/crash_handlers.hpp"

namespace tivak::app::crash {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::size_t count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

class CrashHandlers : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tivak-crash-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the body in a child with the handlers installed; returns how the child ended.
  int die_in_child(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (!install(data_dir(), "9.4.1")) ::_exit(90);
      // Nothing may catch what the body throws: it must reach std::terminate.
      [&]() noexcept { body(); }();
      ::_exit(91);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) ADD_FAILURE() << "the child ended with " << WEXITSTATUS(status);
    return status;
  }
  fs::path data_dir() const { return dir_ / "made" / "Tivak"; }
  std::string crash_log() const { return read_all(data_dir() / "crash.log"); }

  fs::path dir_;
};

TEST_F(CrashHandlers, PanicBlock) {
  EXPECT_EQ(panic_block(1700000000, "9.4.1", "<unknown>", "boom", "#0 main\n"),
            "--- 1700000000 tivak 9.4.1\npanicked at <unknown>:\nboom\n#0 main\n");
}

TEST_F(CrashHandlers, UncaughtException) {
  const int status = die_in_child([] { throw std::runtime_error("the actor is gone"); });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  const std::string log = crash_log();
  EXPECT_TRUE(log.starts_with("--- ")) << log;
  EXPECT_NE(
      log.find(" tivak 9.4.1\npanicked at <unknown>:\nuncaught exception: the actor is gone\n"),
      std::string::npos)
      << log;
  EXPECT_EQ(count(log, "--- "), 1u);  // the abort that follows adds no second block
}

TEST_F(CrashHandlers, FatalPath) {
  const int status = die_in_child([] { base::fatal("the core thread"); });
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::string log = crash_log();
  EXPECT_NE(log.find("panicked at <unknown>:\nthe core thread\n"), std::string::npos) << log;
  EXPECT_EQ(count(log, "--- "), 1u);
}

TEST_F(CrashHandlers, FatalSignal) {
  const int status = die_in_child([] { ::raise(SIGSEGV); });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);  // the process still ends by the signal
  const std::string log = crash_log();
  EXPECT_TRUE(log.starts_with("--- ")) << log;
  EXPECT_NE(log.find(" tivak 9.4.1\nfaulted at 0x"), std::string::npos) << log;
  EXPECT_NE(log.find(":\nSIGSEGV: invalid memory access at 0x"), std::string::npos) << log;
}

TEST_F(CrashHandlers, StackOverflowIsRecorded) {
  const int status = die_in_child([] {
    std::function<int(int)> deeper = [&](int n) {
      volatile char pad[4096];
      pad[0] = static_cast<char>(n);
      return deeper(n + 1) + pad[0];
    };
    deeper(0);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_NE(crash_log().find("faulted at 0x"), std::string::npos);
}

TEST_F(CrashHandlers, BlocksAppend) {
  die_in_child([] { ::raise(SIGFPE); });
  die_in_child([] { ::raise(SIGBUS); });
  const std::string log = crash_log();
  EXPECT_EQ(count(log, "--- "), 2u);
  EXPECT_NE(log.find("SIGFPE: arithmetic fault\n"), std::string::npos);
  EXPECT_NE(log.find("SIGBUS: bad memory access at 0x"), std::string::npos);
}

}  // namespace
}  // namespace tivak::app::crash
