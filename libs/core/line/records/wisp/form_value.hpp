#pragma once

// The value of one form field: the prefill of a field and the values of an act.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "core/line/records/wisp/wisp_number.hpp"

namespace tivak::core::line {

// A text, a flag, a number or a list of texts, tried in that order: "5" stays a text and true
// a flag. The number is written as an integer when whole and below 2^53, null when not finite.
struct FormValue : json::Untagged<std::string, bool, WispNumber, std::vector<std::string>> {
  using Untagged::Untagged;
  static constexpr std::string_view json_name = "FormValue";
  friend bool operator==(const FormValue&, const FormValue&) = default;

  json::Value to_json() const { return json::to_value(*this); }
};

// Form values by field name, in the order the names first appear.
using FormValues = json::OrderedMap<std::string, FormValue>;

// What a user's act on a card or form was.
enum class ActKindName : std::uint8_t { press, menu, tally, form };
constexpr auto json_words(ActKindName) {
  return std::to_array<std::string_view>({"press", "menu", "tally", "form"});
}
using ActKind = json::Open<ActKindName>;

}  // namespace tivak::core::line
