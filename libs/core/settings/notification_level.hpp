#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tivak::core {

// How much a server or channel notifies: every message, mentions only, or nothing.
enum class NotificationLevel : std::uint8_t { all, mentions, muted };
constexpr auto json_words(NotificationLevel) {
  return std::to_array<std::string_view>({"all", "mentions", "muted"});
}
// Also read as {"muted": null}.
constexpr bool json_unit_map(NotificationLevel) {
  return true;
}

}  // namespace tivak::core
