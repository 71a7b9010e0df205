#pragma once

// Sets environment switches for one test and puts back what was there.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tivak::core::demo::testing {

class EnvGuard {
 public:
  EnvGuard() = default;
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;
  ~EnvGuard() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }

  void set(const std::string& name, const std::string& value) {
    remember(name);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void unset(const std::string& name) {
    remember(name);
    ::unsetenv(name.c_str());
  }

 private:
  void remember(const std::string& name) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Every demo switch off.
inline void clear_switches(EnvGuard& env) {
  for (const char* name :
       {"TIVAK_DEMO_SERVERS", "TIVAK_DEMO_CHANNELS", "TIVAK_DEMO_MEMBERS", "TIVAK_DEMO_EMOJI",
        "TIVAK_DEMO_STRESS", "TIVAK_DEMO_MATCH", "TIVAK_DEMO_CLIP", "TIVAK_DEMO_LIVE"}) {
    env.unset(name);
  }
}

}  // namespace tivak::core::demo::testing
