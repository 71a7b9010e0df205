#include "base/json/number_format.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace tivak::base::json {
namespace {

// Digits and decimal exponent of the shortest round-trip form: value = 0.d1d2d3... * 10^point.
struct Decimal {
  bool negative = false;
  char digits[24];
  int length = 0;
  int point = 0;  // position of the decimal point relative to the first digit
};

template <class F>
Decimal decompose(F value) {
  char buffer[48];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  (void)ec;
  Decimal d;
  const char* p = buffer;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p < end && *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.length++] = *p;
  }
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
  d.point = exponent + 1;
  return d;
}

// Lays out digits as the shortest-form writer does: plain notation while the decimal point
// stays within `max_point` digits and the value is not smaller than 10^-`min_point`.
void lay_out(std::string& out, const Decimal& d, int max_point, int min_point) {
  if (d.negative) out.push_back('-');
  const std::string_view digits(d.digits, static_cast<std::size_t>(d.length));
  const int kk = d.point;
  if (d.length <= kk && kk <= max_point) {
    out.append(digits);
    out.append(static_cast<std::size_t>(kk - d.length), '0');
    out.append(".0");
  } else if (0 < kk && kk <= max_point) {
    out.append(digits.substr(0, static_cast<std::size_t>(kk)));
    out.push_back('.');
    out.append(digits.substr(static_cast<std::size_t>(kk)));
  } else if (-min_point < kk && kk <= 0) {
    out.append("0.");
    out.append(static_cast<std::size_t>(-kk), '0');
    out.append(digits);
  } else {
    out.push_back(digits[0]);
    if (d.length > 1) {
      out.push_back('.');
      out.append(digits.substr(1));
    }
    out.push_back('e');
    append_i64(out, kk - 1);
  }
}

}  // namespace

void append_u64(std::string& out, std::uint64_t value) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  out.append(buffer, end);
}

void append_i64(std::string& out, std::int64_t value) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  out.append(buffer, end);
}

void append_f64(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out.append("null");
    return;
  }
  if (value == 0) {
    out.append(std::signbit(value) ? "-0.0" : "0.0");
    return;
  }
  lay_out(out, decompose(value), 16, 5);
}

void append_f32(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out.append("null");
    return;
  }
  if (value == 0) {
    out.append(std::signbit(value) ? "-0.0" : "0.0");
    return;
  }
  lay_out(out, decompose(value), 13, 6);
}

std::string display_f64(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  (void)ec;
  std::string text(buffer, end);
  if (text.find('.') == std::string::npos) text.append(".0");
  return text;
}

}  // namespace tivak::base::json
