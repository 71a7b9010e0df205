#include "tivak/entry/thread_stack.hpp"

#include <pthread.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace tivak::app {

std::size_t thread_stack_size(const char* value) {
  if (value == nullptr) return kDefaultThreadStack;
  const std::string_view text(value);
  std::size_t bytes = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return kDefaultThreadStack;
  }
  return bytes;
}

bool apply_thread_stack_size() {
  // Below the system's minimum no thread could start at all.
  const std::size_t size =
      std::max<std::size_t>(thread_stack_size(std::getenv(kThreadStackEnv)), PTHREAD_STACK_MIN);
  pthread_attr_t attr;
  if (pthread_getattr_default_np(&attr) != 0) return false;
  const bool applied =
      pthread_attr_setstacksize(&attr, size) == 0 && pthread_setattr_default_np(&attr) == 0;
  pthread_attr_destroy(&attr);
  return applied;
}

}  // namespace tivak::app
