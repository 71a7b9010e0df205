#pragma once

// Unread counts per channel and the read position per channel.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/state/ordered_text_map.hpp"

namespace tivak::core {

struct UnreadMarks {
  TextHashMap<std::uint32_t> counts;      // channel id -> unread messages
  TextHashMap<std::uint64_t> read_up_to;  // channel id -> last read position

  enum class Bump : std::uint8_t { add = 0, mark = 1 };

  // Mark: at least 1 (a held count stays). Add: the held count plus `count`, nothing stored
  // when that is 0; the sum stops at the largest count instead of wrapping.
  void bump(std::string_view channel_id, Bump mode, std::uint32_t count);
  void set(std::string_view channel_id, std::uint32_t count);
  // True when the channel had a count.
  bool remove(std::string_view channel_id);

  friend bool operator==(const UnreadMarks&, const UnreadMarks&) = default;
};

}  // namespace tivak::core
