#pragma once

// A form a wisp asks one user to fill in (carried by an aside), and its fields.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "core/line/records/wisp/card_action.hpp"
#include "core/line/records/wisp/form_value.hpp"
#include "core/line/records/wisp/wisp_number.hpp"

namespace tivak::core::line {

enum class FieldKindName : std::uint8_t {
  text,
  number,
  member,
  channel,
  role,
  choice,
  toggle,
  time
};
constexpr auto json_words(FieldKindName) {
  return std::to_array<std::string_view>(
      {"text", "number", "member", "channel", "role", "choice", "toggle", "time"});
}
// Open: an unlisted kind asks for a one-line text, of whose checks only `required` applies.
using FieldKind = json::Open<FieldKindName>;

// One question of a form.
struct FormField {
  std::string name;  // answers are stored and looked up by it
  std::string label;
  FieldKind kind;
  std::optional<std::string> description;
  bool required = false;
  std::optional<FormValue> prefill;  // the answer that stands until the user gives one
  std::optional<std::uint32_t> lines;
  // Bounds: a text's length in UTF-16 units, a number's value, a time in microseconds.
  std::optional<double> min;
  std::optional<double> max;
  bool whole = false;
  std::vector<Choice> choices;
  std::optional<std::uint32_t> pick;  // how many choices may be picked

  static constexpr auto json_record() {
    // Qualified: the member `required` hides the presence of that name.
    namespace j = base::json;
    return j::record<FormField>(
        "FormField", j::required("name", &FormField::name), j::required("label", &FormField::label),
        j::required("kind", &FormField::kind),
        j::optional_defaulted("description", &FormField::description).when_set(),
        j::defaulted("required", &FormField::required).when_set(),
        j::optional_defaulted("prefill", &FormField::prefill).when_set(),
        j::optional_defaulted("lines", &FormField::lines).when_set(),
        j::optional_defaulted<OptionalWispNumber>("min", &FormField::min).when_set(),
        j::optional_defaulted<OptionalWispNumber>("max", &FormField::max).when_set(),
        j::defaulted("whole", &FormField::whole).when_set(),
        j::defaulted("choices", &FormField::choices).when_set(),
        j::optional_defaulted("pick", &FormField::pick).when_set());
  }
  friend bool operator==(const FormField&, const FormField&) = default;
};

// The form an aside carries. `text` is optional but not defaulted: in the array form it must
// stand (as null) before the required `fields`.
struct AsideForm {
  std::string action;  // sent back with the answers
  std::string title;
  std::optional<std::string> text;
  std::vector<FormField> fields;  // always written, empty or not
  std::optional<std::string> submit;
  std::optional<std::string> notice;
  json::OrderedMap<std::string, std::string> errors;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<AsideForm>(
        "AsideForm", required("action", &AsideForm::action), required("title", &AsideForm::title),
        optional("text", &AsideForm::text).when_set(), required("fields", &AsideForm::fields),
        optional_defaulted("submit", &AsideForm::submit).when_set(),
        optional_defaulted("notice", &AsideForm::notice).when_set(),
        defaulted("errors", &AsideForm::errors).when_set());
  }
  friend bool operator==(const AsideForm&, const AsideForm&) = default;
};

// The written form the form sheet and the message row read back by key.
json::Value write_aside_form(const AsideForm& form);

}  // namespace tivak::core::line
