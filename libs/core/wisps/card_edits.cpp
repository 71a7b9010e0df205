#include "core/wisps/card_edits.hpp"

#include <limits>
#include <string>

namespace tivak::core {
namespace {

using base::json::Value;

bool is_tally(const Value& object) {
  const auto kind = object.find("kind");
  const auto action = object.find("action");
  return kind != object.end() && kind->is_string() &&
         kind->get_ref<const std::string&>() == "tally" && action != object.end() &&
         action->is_string();
}

const std::string& action_of(const Value& tally) {
  return tally.find("action")->get_ref<const std::string&>();
}

bool has_key(const Value& element, std::string_view key) {
  if (!element.is_object()) return false;
  const auto found = element.find("key");
  return found != element.end() && found->is_string() &&
         found->get_ref<const std::string&>() == key;
}

// The count a tally holds now: whole numbers only, anything else (a float such as 2.0 too)
// counts as 0, as does a count too large for a signed 64-bit number.
std::int64_t held_count(const Value& object) {
  const auto count = object.find("count");
  if (count == object.end()) return 0;
  if (count->is_number_unsigned()) {
    const auto n = count->get<std::uint64_t>();
    return n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? 0
               : static_cast<std::int64_t>(n);
  }
  if (count->is_number_integer()) return count->get<std::int64_t>();
  return 0;
}

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
  return sum;
}

}  // namespace

std::optional<Value> live_card(const std::optional<Value>& new_card,
                               const std::optional<CardPatchMap>& patch,
                               const std::optional<Value>& old_card) {
  if (new_card) {
    Value result = *new_card;
    if (old_card) {
      // A replaced card keeps the tallies people already cast.
      TallyMap counts;
      tally_counts(*old_card, counts);
      put_tally_counts(result, counts);
    }
    return result;
  }
  if (!old_card) return std::nullopt;
  Value result = *old_card;
  if (patch) {
    for (const auto& [key, value] : *patch)
      patch_card(result, key, value);
  }
  return result;
}

bool patch_card(Value& card, std::string_view key, const Value& patch) {
  if (card.is_object()) {
    for (auto& [name, member] : card.items()) {
      if (patch_card(member, key, patch)) return true;
    }
    return false;
  }
  if (!card.is_array()) return false;
  for (std::size_t i = 0; i < card.size(); ++i) {
    if (!has_key(card[i], key)) continue;
    if (patch.is_null()) {
      card.erase(i);
    } else {
      card[i] = patch;
    }
    return true;
  }
  for (auto& element : card) {
    if (patch_card(element, key, patch)) return true;
  }
  return false;
}

void tally_counts(const Value& card, TallyMap& counts) {
  if (card.is_array()) {
    for (const auto& element : card)
      tally_counts(element, counts);
    return;
  }
  if (!card.is_object()) return;
  if (is_tally(card)) {
    if (const auto count = card.find("count"); count != card.end())
      counts.put(action_of(card), *count);
  }
  for (const auto& [name, member] : card.items())
    tally_counts(member, counts);
}

void put_tally_counts(Value& card, const TallyMap& counts) {
  if (card.is_array()) {
    for (auto& element : card)
      put_tally_counts(element, counts);
    return;
  }
  if (!card.is_object()) return;
  if (is_tally(card)) {
    if (const Value* count = counts.find_value(action_of(card)))
      base::json::put(card, "count", *count);
  }
  for (auto& [name, member] : card.items())
    put_tally_counts(member, counts);
}

void add_to_tally(Value& card, std::string_view action, std::int64_t delta) {
  if (card.is_array()) {
    for (auto& element : card)
      add_to_tally(element, action, delta);
    return;
  }
  if (!card.is_object()) return;
  if (is_tally(card) && action_of(card) == action) {
    const std::int64_t count = saturating_add(held_count(card), delta);
    if (count <= 0) {
      card.erase("count");
    } else {
      base::json::put(card, "count", count);
    }
  }
  for (auto& [name, member] : card.items())
    add_to_tally(member, action, delta);
}

}  // namespace tivak::core
