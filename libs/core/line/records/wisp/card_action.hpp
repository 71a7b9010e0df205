#pragma once

// The controls of a card (buttons, tallies, links, menus) and the options of menus and of
// form choice fields.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "core/line/records/wisp/value_set.hpp"

namespace tivak::core::line {

// One option: what is sent when it is picked, and what it shows.
struct Choice {
  std::string value;
  std::string label;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Choice>("Choice", required("value", &Choice::value),
                          required("label", &Choice::label));
  }
  friend bool operator==(const Choice&, const Choice&) = default;
};

// The written form of a list of choices: objects with `value` then `label`.
json::Value write_choices(const std::vector<Choice>& choices);

enum class CardActionKindName : std::uint8_t { press, tally, link, menu };
constexpr auto json_words(CardActionKindName) {
  return std::to_array<std::string_view>({"press", "tally", "link", "menu"});
}
// Open: an unlisted kind is held, and the views then show the message's text instead.
using CardActionKind = json::Open<CardActionKindName>;

struct CardAction {
  std::string action;  // sent back when used; tally counts are keyed by it
  std::string label;
  CardActionKind kind;
  std::optional<CardTone> tone;
  std::optional<std::string> value;
  std::optional<std::string> url;
  std::optional<std::uint32_t> count;
  bool tell = false;  // carried and written back; nothing in the client acts on it
  bool disabled = false;
  std::vector<Choice> choices;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<CardAction>("CardAction", required("action", &CardAction::action),
                              required("label", &CardAction::label),
                              required("kind", &CardAction::kind),
                              optional_defaulted("tone", &CardAction::tone).when_set(),
                              optional_defaulted("value", &CardAction::value).when_set(),
                              optional_defaulted("url", &CardAction::url).when_set(),
                              optional_defaulted("count", &CardAction::count).when_set(),
                              defaulted("tell", &CardAction::tell).when_set(),
                              defaulted("disabled", &CardAction::disabled).when_set(),
                              defaulted("choices", &CardAction::choices).when_set());
  }
  friend bool operator==(const CardAction&, const CardAction&) = default;

  // The written form the card views read.
  json::Value to_json() const;
};

}  // namespace tivak::core::line
