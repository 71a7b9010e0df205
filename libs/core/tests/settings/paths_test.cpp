#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/settings/paths.hpp"

namespace tivak::core::paths {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

api::BaseAddress base_of(std::string_view text) {
  return api::parse_base(text).value();
}

TEST(DataFolders, RoamingFolder) {
  {
    ScopedEnv config("XDG_CONFIG_HOME", "/tmp/cfg-\u00e9");
    EXPECT_EQ(data_dir(), fs::path("/tmp/cfg-\u00e9/Tivak"));
    EXPECT_EQ(data_dir(), data_dir());
    EXPECT_FALSE(fs::exists("/tmp/cfg-\u00e9"));  // only named, never made
  }
  {
    ScopedEnv config("XDG_CONFIG_HOME", "relative/cfg");
    ScopedEnv home("HOME", "/home/a");
    EXPECT_EQ(data_dir(), fs::path("/home/a/.config/Tivak"));
  }
  {
    ScopedEnv config("XDG_CONFIG_HOME", "");
    ScopedEnv home("HOME", "/home/a");
    EXPECT_EQ(data_dir(), fs::path("/home/a/.config/Tivak"));
  }
  {
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(data_dir(), std::nullopt);
    EXPECT_EQ(data_dir_for(base_of("http://127.0.0.1:5231")), std::nullopt);
  }
}

TEST(DataFolders, ClientFolderPerService) {
  ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
  struct Case {
    std::string base;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"http://127.0.0.1:5231", "127.0.0.1-5231"},
      {"https://Chat.Example.com/", "chat.example.com"},
      {"https://chat.example.com:443", "chat.example.com"},
      {"https://chat.example.com:8443", "chat.example.com-8443"},
      {"http://[::1]:5339", "___1_-5339"},
      {"http://localhost", "localhost"},
      {"https://a%2Fb.example.com", "a_2fb.example.com"},
      {"https://..", std::nullopt},
      {"https://.", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(folder_name_for(base_of(c.base)), c.name) << c.base;
    if (c.name) {
      EXPECT_EQ(data_dir_for(base_of(c.base)), fs::path("/cfg/Tivak") / *c.name);
    } else {
      EXPECT_EQ(data_dir_for(base_of(c.base)), std::nullopt);
    }
  }
}

}  // namespace
}  // namespace tivak::core::paths
