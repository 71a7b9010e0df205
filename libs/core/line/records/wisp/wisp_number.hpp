#pragma once

// Numbers in wisp records are held as doubles but written the way the views and wisps expect:
// a whole number below 2^53 as a JSON integer (-0 as 0), any other finite number as a float,
// and a number that is not finite as null.

#include <optional>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;

// The number shape of form and option values: reads any JSON number.
struct WispNumber {
  double value = 0;
  friend bool operator==(const WispNumber&, const WispNumber&) = default;
};

// Field codec for an optional double written in that form.
using OptionalWispNumber = json::OptionalCodec<double, json::IntegralF64>;

}  // namespace tivak::core::line

namespace tivak::base::json {

template <>
struct Codec<core::line::WispNumber> {
  static constexpr std::string_view expected = Codec<double>::expected;
  static bool read(TextReader& r, core::line::WispNumber& out) {
    return Codec<double>::read(r, out.value);
  }
  static bool read(ValueReader& r, Value& v, core::line::WispNumber& out) {
    return Codec<double>::read(r, v, out.value);
  }
  static void write(Writer& w, const core::line::WispNumber& v) { IntegralF64::write(w, v.value); }
  static Value to_value(const core::line::WispNumber& v) { return IntegralF64::to_value(v.value); }
};

}  // namespace tivak::base::json
