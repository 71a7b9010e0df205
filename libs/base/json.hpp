#pragma once

// The JSON layer: the pull reader, generic values, codecs, records and writers.

#include <string>
#include <string_view>

#include "base/json/codec.hpp"
#include "base/json/error.hpp"
#include "base/json/map.hpp"
#include "base/json/number_format.hpp"
#include "base/json/record.hpp"
#include "base/json/text_reader.hpp"
#include "base/json/time_text.hpp"
#include "base/json/untagged.hpp"
#include "base/json/value.hpp"
#include "base/json/value_reader.hpp"
#include "base/json/words.hpp"
#include "base/json/writer.hpp"

namespace tivak::base::json {

// Reads one T from JSON text with a fresh nesting budget; white space may stand around it,
// anything else after it fails with "trailing characters".
template <class T, class C = Codec<T>>
Result<T> from_text(std::string_view text) {
  TextReader reader(text);
  T out{};
  if (!C::read(reader, out)) return std::unexpected(reader.take_error());
  if (reader.peek() >= 0) {
    reader.fail_at_peek(msg::trailing_characters);
    return std::unexpected(reader.take_error());
  }
  return out;
}

// The same, but values under keys a record does not know also count against the nesting
// budget: what the REST answers and the saved files are read with.
template <class T, class C = Codec<T>>
Result<T> from_text_counting_all(std::string_view text) {
  TextReader reader(text);
  reader.count_skipped_values();
  T out{};
  if (!C::read(reader, out)) return std::unexpected(reader.take_error());
  if (reader.peek() >= 0) {
    reader.fail_at_peek(msg::trailing_characters);
    return std::unexpected(reader.take_error());
  }
  return out;
}

// Reads one T from a parsed value, taking it over.
template <class T, class C = Codec<T>>
Result<T> from_value(Value value) {
  ValueReader reader;
  T out{};
  if (!C::read(reader, value, out)) return std::unexpected(reader.take_error());
  return out;
}

template <class T, class C = Codec<T>>
std::string to_text(const T& value, Writer::Style style = Writer::Style::compact) {
  std::string out;
  out.reserve(128);
  Writer writer(out, style);
  C::write(writer, value);
  return out;
}

template <class T, class C = Codec<T>>
Value to_value(const T& value) {
  return C::to_value(value);
}

}  // namespace tivak::base::json
