#include "core/state/unread_marks.hpp"

#include <limits>

namespace tivak::core {

void UnreadMarks::bump(std::string_view channel_id, Bump mode, std::uint32_t count) {
  const auto it = counts.find(channel_id);
  const std::uint32_t current = it != counts.end() ? it->second : 0;
  std::uint32_t next = 0;
  if (mode == Bump::mark) {
    next = current != 0 ? current : 1;
  } else {
    constexpr auto kMost = std::numeric_limits<std::uint32_t>::max();
    next = count > kMost - current ? kMost : current + count;
    if (next == 0) return;
  }
  set(channel_id, next);
}

void UnreadMarks::set(std::string_view channel_id, std::uint32_t count) {
  if (const auto it = counts.find(channel_id); it != counts.end()) {
    it->second = count;
  } else {
    counts.emplace(std::string(channel_id), count);
  }
}

bool UnreadMarks::remove(std::string_view channel_id) {
  const auto it = counts.find(channel_id);
  if (it == counts.end()) return false;
  counts.erase(it);
  return true;
}

}  // namespace tivak::core
