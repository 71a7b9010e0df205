#pragma once

// A live card's patch: entries keyed by the `key` of the blocks and cells they replace, or
// remove when the entry holds nothing.

#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "core/line/records/wisp/card.hpp"

namespace tivak::core::line {

// A block is tried first, recognised by its `type`; anything that fails as a block and reads
// as a cell is a cell (a cell has no required key).
struct CardPatchEntry : json::Untagged<CardBlock, CardCell> {
  using Untagged::Untagged;
  static constexpr std::string_view json_name = "CardPatchEntry";
  friend bool operator==(const CardPatchEntry&, const CardPatchEntry&) = default;

  // The block's or cell's written form.
  json::Value to_json() const { return json::to_value(*this); }
};

// In the order keys first appear; a key given again keeps its place and takes the later
// entry. An empty entry (null) is the instruction to remove.
using CardPatch = json::OrderedMap<std::string, std::optional<CardPatchEntry>>;

}  // namespace tivak::core::line
