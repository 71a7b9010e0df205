#include "core/wisps/form_answers.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "api/api_base.hpp"

namespace tivak::core {
namespace {

using base::json::Value;
using line::FieldKindName;

bool is_kind(const line::FormField& field, FieldKindName kind) {
  return field.kind == kind;
}

// Whole numbers below 10^15 as integers, anything else as the shortest decimal text that
// reads back the same, never with an exponent.
std::string number_text(double number) {
  std::array<char, 512> buffer{};
  std::to_chars_result written{};
  if (number == std::trunc(number) && std::fabs(number) < 1e15) {
    written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                            static_cast<std::int64_t>(number));
  } else {
    written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                            std::chars_format::fixed);
  }
  if (written.ec != std::errc()) return {};
  return std::string(buffer.data(), written.ptr);
}

Answer prefill_answer(const line::FormField& field) {
  const Value prefill = field.prefill ? field.prefill->to_json() : Value();
  if (is_kind(field, FieldKindName::choice)) {
    if (prefill.is_string()) return Answer::list({prefill.get<std::string>()});
    std::vector<std::string> items;
    if (prefill.is_array()) {
      for (const auto& item : prefill) {
        if (item.is_string()) items.push_back(item.get<std::string>());
      }
    }
    return Answer::list(std::move(items));
  }
  if (is_kind(field, FieldKindName::toggle))
    return Answer::flag(prefill.is_boolean() && prefill.get<bool>());
  if (is_kind(field, FieldKindName::time)) {
    if (prefill.is_number_unsigned()) {
      const auto n = prefill.get<std::uint64_t>();
      if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return Answer::text(instant_text(static_cast<std::int64_t>(n)));
    } else if (prefill.is_number_integer()) {
      return Answer::text(instant_text(prefill.get<std::int64_t>()));
    }
    return Answer::text({});
  }
  if (prefill.is_number()) return Answer::text(number_text(prefill.get<double>()));
  if (prefill.is_string()) return Answer::text(prefill.get<std::string>());
  return Answer::text({});
}

const std::string& text_of(const Answer& answer) {
  static const std::string kEmpty;
  const auto* text = answer.as_text();
  return text ? *text : kEmpty;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A decimal number: optional sign, digits with an optional fraction, an optional exponent.
// Words such as inf or nan are not numbers here.
bool is_decimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && is_digit(text[i]))
    ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i]))
      ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < text.size() && is_digit(text[i]))
      ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == text.size();
}

std::optional<Value> number_value(std::string_view answer) {
  const std::string_view cut = api::trim_unicode_space(answer);
  if (cut.empty()) return std::nullopt;
  if (is_decimal(cut)) {
    const std::string_view digits = cut.front() == '+' ? cut.substr(1) : cut;
    double number = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (read.ec == std::errc() && read.ptr == digits.data() + digits.size() &&
        std::isfinite(number))
      return Value(number);
  }
  // Not a finite number: sent as the text, for the wisp to judge.
  return Value(std::string(cut));
}

// The first `count` characters (code points) of UTF-8 text.
std::string_view first_characters(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < text.size() && seen < count; ++seen) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80)
      ++i;
  }
  return text.substr(0, i);
}

bool same_minute(const std::tm& a, const std::tm& b) {
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
         a.tm_hour == b.tm_hour && a.tm_min == b.tm_min;
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

Answer field_answer(const line::FormField& field, const FormValues& values) {
  if (const auto stored = values.inputs.find(field.name); stored != values.inputs.end())
    return stored->second;
  return prefill_answer(field);
}

std::optional<Value> answer_value(const line::FormField& field, const Answer& answer) {
  if (is_kind(field, FieldKindName::toggle)) {
    const bool* flag = answer.as_flag();
    return Value(flag && *flag);
  }
  if (is_kind(field, FieldKindName::choice)) {
    const auto* items = answer.as_list();
    if (!items || items->empty()) return std::nullopt;
    if (items->size() == 1 && (!field.pick || *field.pick < 2)) return Value(items->front());
    Value array = Value::array();
    for (const auto& item : *items)
      array.push_back(item);
    return array;
  }
  const std::string& text = text_of(answer);
  if (is_kind(field, FieldKindName::number)) return number_value(text);
  if (is_kind(field, FieldKindName::time)) {
    const auto instant = parse_local_minute(text);
    if (!instant) return std::nullopt;
    return Value(*instant);
  }
  if (api::trim_unicode_space(text).empty()) return std::nullopt;
  return Value(text);
}

Value values_object(std::span<const line::FormField> fields, const FormValues& values) {
  Value object = Value::object();
  for (const auto& field : fields) {
    auto value = answer_value(field, field_answer(field, values));
    if (value) base::json::put(object, field.name, std::move(*value));
  }
  return object;
}

std::optional<std::int64_t> parse_local_minute(std::string_view text) {
  const std::string kept(first_characters(text, 16));
  std::tm wanted{};
  const char* end = strptime(kept.c_str(), "%Y-%m-%dT%H:%M", &wanted);
  if (!end || *end != '\0') return std::nullopt;

  // The same wall-clock minute may occur under standard time, under summer time, both (when
  // clocks go back) or neither (when they go forward); a date such as February 30 under none.
  std::optional<std::time_t> earliest;
  for (const int dst : {0, 1}) {
    std::tm probe = wanted;
    probe.tm_sec = 0;
    probe.tm_isdst = dst;
    // The round trip through local time tells a real instant from mktime's normalising (and
    // from its -1 failure mark).
    const std::time_t instant = std::mktime(&probe);
    std::tm back{};
    if (!localtime_r(&instant, &back) || !same_minute(back, wanted) || back.tm_isdst != dst)
      continue;
    if (!earliest || instant < *earliest) earliest = instant;
  }
  if (!earliest) return std::nullopt;
  std::int64_t micros = 0;
  if (__builtin_mul_overflow(static_cast<std::int64_t>(*earliest), std::int64_t{1000000}, &micros))
    return std::nullopt;
  return micros;
}

std::string local_minute_text(const std::tm& local) {
  std::array<char, 64> buffer{};
  const std::size_t length = std::strftime(buffer.data(), buffer.size(), "%Y-%m-%dT%H:%M", &local);
  return std::string(buffer.data(), length);
}

std::string instant_text(std::int64_t micros) {
  const std::int64_t millis = floor_div(micros, 1000);
  const std::time_t seconds = static_cast<std::time_t>(floor_div(millis, 1000));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return {};
  // Years beyond four digits are outside the calendar range the texts can carry.
  if (local.tm_year + 1900 < 0 || local.tm_year + 1900 > 9999) return {};
  return local_minute_text(local);
}

}  // namespace tivak::core
