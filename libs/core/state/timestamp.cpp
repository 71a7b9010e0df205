#include "core/state/timestamp.hpp"

#include <iterator>

#include <fmt/format.h>

namespace tivak::core {
namespace {

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 to a proleptic Gregorian date.
UtcDateTime civil_from_days(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<std::uint64_t>(z - era * 146097);
  const std::uint64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const std::uint64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::uint64_t mp = (5 * doy + 2) / 153;
  const auto d = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const auto m = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  UtcDateTime at;
  at.year = y + (m <= 2);
  at.month = m;
  at.day = d;
  return at;
}

}  // namespace

base::json::Result<Timestamp> timestamp_from_value(base::json::Value value) {
  return base::json::from_value<Timestamp, base::json::TimeText>(std::move(value));
}

UtcDateTime utc_date_time(Timestamp micros) {
  const std::int64_t seconds = floor_div(micros, 1'000'000);
  std::int64_t micro = micros % 1'000'000;
  if (micro < 0) micro += 1'000'000;
  const std::int64_t days = floor_div(seconds, 86400);
  UtcDateTime at = civil_from_days(days);
  if (at.year < kFirstYear || at.year > kLastYear) return UtcDateTime{};
  at.second_of_day = static_cast<std::uint32_t>(seconds - days * 86400);
  at.nanos = static_cast<std::uint32_t>(micro * 1000);
  return at;
}

std::string to_rfc3339(const UtcDateTime& at, FractionWidth width) {
  std::string out;
  out.reserve(38);
  auto sink = std::back_inserter(out);
  if (at.year >= 0 && at.year <= 9999) {
    fmt::format_to(sink, "{:04}", at.year);
  } else {
    fmt::format_to(sink, "{:+05}", at.year);
  }
  // A leap second is written as second 60 with the rest of its sub-second part.
  std::uint32_t second = at.second_of_day % 60;
  std::uint32_t nanos = at.nanos;
  if (nanos >= 1'000'000'000) {
    second += 1;
    nanos -= 1'000'000'000;
  }
  fmt::format_to(sink, "-{:02}-{:02}T{:02}:{:02}:{:02}", at.month, at.day, at.second_of_day / 3600,
                 at.second_of_day / 60 % 60, second);
  if (width == FractionWidth::millis) {
    fmt::format_to(sink, ".{:03}Z", nanos / 1'000'000);
  } else {
    fmt::format_to(sink, ".{:06}Z", nanos / 1'000);
  }
  return out;
}

std::string timestamp_text(Timestamp micros) {
  return to_rfc3339(utc_date_time(micros), FractionWidth::micros);
}

std::vector<std::string> uuid_texts(const std::vector<base::Uuid>& ids) {
  std::vector<std::string> texts;
  texts.reserve(ids.size());
  for (const auto& id : ids)
    texts.push_back(id.to_string());
  return texts;
}

bool uuid_matches_text(const std::optional<std::string>& text, const base::Uuid& id) {
  if (!text || text->size() != 36) return false;
  return *text == id.to_string();
}

}  // namespace tivak::core
