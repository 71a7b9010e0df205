#include "base/json/describe.hpp"

#include <fmt/format.h>

#include "base/json/number_format.hpp"

namespace tivak::base::json {

std::string describe_bool(bool value) { return fmt::format("boolean `{}`", value); }

std::string describe_string(std::string_view text) {
  std::string out = "string \"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case 0: out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out += fmt::format("\\u{{{:x}}}", c);
        } else {
          out.push_back(ch);
        }
    }
  }
  out.push_back('"');
  return out;
}

std::string describe_unsigned(std::uint64_t value) { return fmt::format("integer `{}`", value); }
std::string describe_signed(std::int64_t value) { return fmt::format("integer `{}`", value); }
std::string describe_float(double value) {
  return fmt::format("floating point `{}`", display_f64(value));
}

std::string describe_number(const Number& number) {
  switch (number.kind) {
    case Number::Kind::unsigned_int: return describe_unsigned(number.u);
    case Number::Kind::negative_int: return describe_signed(number.i);
    case Number::Kind::floating: return describe_float(number.f);
  }
  return {};
}

std::string describe(const Value& value) {
  switch (value.type()) {
    case Value::value_t::null: return "null";
    case Value::value_t::boolean: return describe_bool(value.get<bool>());
    case Value::value_t::number_unsigned: return describe_unsigned(value.get<std::uint64_t>());
    case Value::value_t::number_integer: return describe_signed(value.get<std::int64_t>());
    case Value::value_t::number_float: return describe_float(value.get<double>());
    case Value::value_t::string: return describe_string(value.get_ref<const std::string&>());
    case Value::value_t::array: return "sequence";
    case Value::value_t::object: return "map";
    case Value::value_t::binary:
    case Value::value_t::discarded: return "unit";
  }
  return {};
}

}  // namespace tivak::base::json
