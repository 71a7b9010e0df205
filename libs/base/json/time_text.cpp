#include "base/json/time_text.hpp"

#include <fmt/format.h>

namespace tivak::base::json {
namespace {

// Years the calendar of times covers; counts outside them are written as the epoch.
constexpr std::int64_t kMinYear = -262144;
constexpr std::int64_t kMaxYear = 262143;

struct Civil {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// Days since 1970-01-01 to a proleptic Gregorian date (valid far beyond std::chrono::year).
Civil civil_from_days(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<std::uint64_t>(z - era * 146097);
  const std::uint64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const std::uint64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::uint64_t mp = (5 * doy + 2) / 153;
  const auto d = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const auto m = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  return {y + (m <= 2), m, d};
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<std::uint64_t>(y - era * 400);
  const std::uint64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::uint64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool leap_year(std::int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned days_in_month(std::int64_t y, unsigned m) {
  constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap_year(y) ? 29 : kDays[m - 1];
}

// Reads exactly `count` digits at `at`.
bool digits(std::string_view text, std::size_t& at, std::size_t count, unsigned& out) {
  if (text.size() - at < count) return false;
  out = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + static_cast<unsigned>(c - '0');
  }
  at += count;
  return true;
}

bool take(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

bool time_from_number(const Number& n, std::int64_t& micros) {
  switch (n.kind) {
    case Number::Kind::unsigned_int:
      micros = static_cast<std::int64_t>(n.u);
      return true;
    case Number::Kind::negative_int:
      micros = n.i;
      return true;
    case Number::Kind::floating:
      return false;
  }
  return false;
}

}  // namespace

std::optional<std::int64_t> parse_time_text(std::string_view text) {
  std::size_t at = 0;
  unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!digits(text, at, 4, year) || !take(text, at, '-') || !digits(text, at, 2, month) ||
      !take(text, at, '-') || !digits(text, at, 2, day)) {
    return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return std::nullopt;
  if (at >= text.size() || (text[at] != 'T' && text[at] != 't' && text[at] != ' ')) {
    return std::nullopt;
  }
  ++at;
  if (!digits(text, at, 2, hour) || !take(text, at, ':') || !digits(text, at, 2, minute) ||
      !take(text, at, ':') || !digits(text, at, 2, second)) {
    return std::nullopt;
  }
  if (hour > 23 || minute > 59 || second > 60) return std::nullopt;
  std::int64_t nanos = 0;
  if (take(text, at, '.')) {
    std::size_t count = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (count < 9) nanos = nanos * 10 + (text[at] - '0');
      ++count;
      ++at;
    }
    if (count == 0) return std::nullopt;
    for (; count < 9; ++count)
      nanos *= 10;
  }
  std::int64_t offset = 0;
  if (take(text, at, 'Z') || take(text, at, 'z')) {
    offset = 0;
  } else {
    int sign = 0;
    if (take(text, at, '+')) {
      sign = 1;
    } else if (take(text, at, '-')) {
      sign = -1;
    } else if (text.substr(at, 3) == "\xE2\x88\x92") {
      at += 3;
      sign = -1;
    } else {
      return std::nullopt;
    }
    unsigned off_hour = 0, off_minute = 0;
    if (!digits(text, at, 2, off_hour) || !take(text, at, ':') ||
        !digits(text, at, 2, off_minute)) {
      return std::nullopt;
    }
    if (off_hour > 23 || off_minute > 59) return std::nullopt;
    offset = sign * static_cast<std::int64_t>(off_hour * 3600 + off_minute * 60);
  }
  if (at != text.size()) return std::nullopt;
  const std::int64_t seconds =
      days_from_civil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
  return seconds * 1'000'000 + nanos / 1000;
}

bool TimeText::read(TextReader& r, std::int64_t& micros) {
  const int c = r.peek();
  if (c == '"') {
    std::string_view text;
    std::string scratch;
    if (!r.read_string_view(text, scratch)) return false;
    micros = parse_time_text(text).value_or(0);
    return true;
  }
  if (starts_number(c)) {
    Number n;
    if (!r.read_number(n)) return false;
    if (time_from_number(n, micros)) return true;
    return r.fail(invalid_type(describe_number(n), expected));
  }
  return r.invalid_type(expected);
}

bool TimeText::read(ValueReader& r, Value& v, std::int64_t& micros) {
  if (v.is_string()) {
    micros = parse_time_text(v.get_ref<const std::string&>()).value_or(0);
    return true;
  }
  if (const auto n = number_of(v); n && time_from_number(*n, micros)) return true;
  return r.invalid_type(v, expected);
}

void append_time(std::string& out, std::int64_t micros) {
  const std::int64_t seconds = floor_div(micros, 1'000'000);
  std::int64_t fraction = micros % 1'000'000;
  if (fraction < 0) fraction += 1'000'000;
  const std::int64_t days = floor_div(seconds, 86400);
  const std::int64_t second_of_day = seconds - days * 86400;
  Civil date = civil_from_days(days);
  std::int64_t sod = second_of_day;
  std::int64_t frac = fraction;
  if (date.year < kMinYear || date.year > kMaxYear) {
    date = {1970, 1, 1};
    sod = 0;
    frac = 0;
  }
  if (date.year >= 0 && date.year <= 9999) {
    fmt::format_to(std::back_inserter(out), "{:04}", date.year);
  } else {
    fmt::format_to(std::back_inserter(out), "{:+05}", date.year);
  }
  fmt::format_to(std::back_inserter(out), "-{:02}-{:02}T{:02}:{:02}:{:02}.{:06}Z", date.month,
                 date.day, sod / 3600, sod / 60 % 60, sod % 60, frac);
}

std::string time_text(std::int64_t micros) {
  std::string out;
  out.reserve(27);
  append_time(out, micros);
  return out;
}

}  // namespace tivak::base::json
