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

}  // namespace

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
