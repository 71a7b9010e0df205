#pragma once

// The look of a card: block kinds, type sizes and colour tones. All three are open: a text
// outside the named values is held and written back unchanged, so a newer wisp's card still
// reads; the views decide what to draw.

#include <array>
#include <cstdint>
#include <string_view>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;

enum class CardBlockKindName : std::uint8_t {
  text,
  fields,
  grid,
  media,
  gallery,
  section,
  progress,
  actions,
  pages,
  divider
};
constexpr auto json_words(CardBlockKindName) {
  return std::to_array<std::string_view>({"text", "fields", "grid", "media", "gallery", "section",
                                          "progress", "actions", "pages", "divider"});
}
using CardBlockKind = json::Open<CardBlockKindName>;

enum class CardSizeName : std::uint8_t { small, normal, large, huge };
constexpr auto json_words(CardSizeName) {
  return std::to_array<std::string_view>({"small", "normal", "large", "huge"});
}
using CardSize = json::Open<CardSizeName>;

// Serves blocks, actions and cells alike.
enum class CardToneName : std::uint8_t { neutral, accent, good, warn, bad };
constexpr auto json_words(CardToneName) {
  return std::to_array<std::string_view>({"neutral", "accent", "good", "warn", "bad"});
}
using CardTone = json::Open<CardToneName>;

}  // namespace tivak::core::line
