#include "base/fatal.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace tivak::base {
namespace {

std::atomic<FatalHook> g_hook{nullptr};

}  // namespace

void set_fatal_hook(FatalHook hook) { g_hook.store(hook); }

void fatal(std::string_view message) {
  if (FatalHook hook = g_hook.load()) hook(message);
  std::fprintf(stderr, "tivak: %.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace tivak::base
