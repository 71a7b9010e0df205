#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/value.hpp"

namespace tivak::base::json {

// Writes JSON text into a string: compact, or pretty with two-space indents.
// Keys and elements are separated as they are added; strings get the standard escapes
// (quote, backslash, \b \f \n \r \t, other control characters as \u00xx; nothing else).
class Writer {
 public:
  enum class Style : std::uint8_t { compact, pretty };

  explicit Writer(std::string& out, Style style = Style::compact) : out_(out), style_(style) {}

  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  void key(std::string_view name);

  void null();
  void boolean(bool value);
  void u64(std::uint64_t value);
  void i64(std::int64_t value);
  void f64(double value);  // shortest round-trip form; not finite: null
  void f32(float value);   // shortest form that reads back to the same float
  void string(std::string_view text);
  void raw(std::string_view json_text);  // text that is already one JSON value
  void value(const Value& value);

 private:
  void before_value();
  void newline_indent();

  std::string& out_;
  Style style_;
  struct Level {
    bool first = true;
  };
  std::vector<Level> levels_;
  bool after_key_ = false;
};

void append_escaped(std::string& out, std::string_view text);  // with the quotes

// Compact and pretty text of a generic value.
std::string dump(const Value& value);
std::string dump_pretty(const Value& value);

}  // namespace tivak::base::json
