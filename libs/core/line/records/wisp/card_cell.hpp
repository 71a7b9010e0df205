#pragma once

// One cell of a card grid. Every key may be left out, in both forms: a cell fails only on a
// wrongly typed value, a repeated key or a surplus array element.

#include <optional>
#include <string>

#include "base/json.hpp"
#include "core/line/records/wisp/value_set.hpp"

namespace tivak::core::line {

struct CardCell {
  std::optional<std::string> key;  // what card patches address it by
  std::optional<std::string> text;
  std::optional<std::string> emoji;  // shown when there is no picture
  std::optional<std::string> url;
  std::optional<std::string> alt;
  std::optional<CardTone> tone;
  std::optional<std::string> action;  // present: the cell is pressable
  std::optional<std::string> value;
  bool disabled = false;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<CardCell>("CardCell", optional_defaulted("key", &CardCell::key).when_set(),
                            optional_defaulted("text", &CardCell::text).when_set(),
                            optional_defaulted("emoji", &CardCell::emoji).when_set(),
                            optional_defaulted("url", &CardCell::url).when_set(),
                            optional_defaulted("alt", &CardCell::alt).when_set(),
                            optional_defaulted("tone", &CardCell::tone).when_set(),
                            optional_defaulted("action", &CardCell::action).when_set(),
                            optional_defaulted("value", &CardCell::value).when_set(),
                            defaulted("disabled", &CardCell::disabled).when_set());
  }
  friend bool operator==(const CardCell&, const CardCell&) = default;

  // The written form: always an object, keys only when present, `disabled` only when true.
  json::Value to_json() const;
};

}  // namespace tivak::core::line
