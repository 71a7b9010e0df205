#pragma once

// Edits of a card kept as JSON: live replacements and keyed patches, and the tally counts of
// its counting actions.

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/json.hpp"

namespace tivak::core {

// Action text -> count, in the order first met.
using TallyMap = base::json::OrderedMap<std::string, base::json::Value>;
// Key -> the element that replaces the keyed one (null removes it), in the order keys first
// came; a key given again keeps its first place.
using CardPatchMap = base::json::OrderedMap<std::string, base::json::Value>;

// The target's card after a "card.live": a new card (keeping the old card's tally counts by
// action), else the old card patched, else the old card as it was.
std::optional<base::json::Value> live_card(const std::optional<base::json::Value>& new_card,
                                           const std::optional<CardPatchMap>& patch,
                                           const std::optional<base::json::Value>& old_card);
// Replaces (or, for null, removes) the first element carrying "key": `key` in a depth-first
// walk; true when one was found.
bool patch_card(base::json::Value& card, std::string_view key, const base::json::Value& patch);
// Adds the counts of the card's tally actions to the map (a later one of the same action wins).
void tally_counts(const base::json::Value& card, TallyMap& counts);
// Writes the mapped counts into every tally action of those actions.
void put_tally_counts(base::json::Value& card, const TallyMap& counts);
// Moves the count of every tally action of that action by `delta` at once, before the service
// confirms; a count that falls to 0 or below is taken away.
void add_to_tally(base::json::Value& card, std::string_view action, std::int64_t delta);

}  // namespace tivak::core
