#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::base::json {
namespace {

constexpr std::int64_t kSecond = 1'000'000;
constexpr std::int64_t k20240102T030405 = 1704164645 * kSecond;
constexpr std::int64_t k20240501T1000 = 1714557600 * kSecond;

TEST(TimeTextParse, Rfc3339Forms) {
  const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
      {"2024-01-02T03:04:05Z", k20240102T030405},
      {"1969-12-31T23:59:59Z", -kSecond},
      {"1970-01-01T00:00:00Z", 0},
      {"2024-05-01T12:00:00+02:00", k20240501T1000},
      {"2024-05-01T08:30:00-01:30", k20240501T1000},
      {"2024-05-01T08:30:00\xE2\x88\x92"
       "01:30",
       k20240501T1000},
      {"2024-05-01 10:00:00z", k20240501T1000},
      {"2024-05-01t10:00:00Z", k20240501T1000},
      {"2024-05-01T10:00:00.1234567Z", k20240501T1000 + 123456},
      {"2024-05-01T10:00:00.123456789012Z", k20240501T1000 + 123456},
      {"2024-05-01T10:00:00.5Z", k20240501T1000 + 500000},
      {"1969-12-31T23:59:59.5Z", -kSecond / 2},
      {"2016-12-31T23:59:60Z", 1483228800 * kSecond},
      {"2024-02-29T00:00:00Z", 1709164800 * kSecond},
      {"2024-05-01T12:00:00", std::nullopt},
      {"2024-02-30T00:00:00Z", std::nullopt},
      {"2023-02-29T00:00:00Z", std::nullopt},
      {"2024-05-01T24:00:00Z", std::nullopt},
      {"2024-05-01T12:60:00Z", std::nullopt},
      {"2024-05-01T12:00:61Z", std::nullopt},
      {"2024-05-01T12:00:00Z ", std::nullopt},
      {"2024-05-01T12:00:00.Z", std::nullopt},
      {"2024-05-01T12:00:00+24:00", std::nullopt},
      {"2024-05-01T12:00:00+02:60", std::nullopt},
      {"2024-05-01T12:00:00+0200", std::nullopt},
      {"2024-5-01T12:00:00Z", std::nullopt},
      {"2024-05-01X12:00:00Z", std::nullopt},
      {"", std::nullopt},
      {"soon", std::nullopt},
  };
  for (const auto& [text, want] : cases)
    EXPECT_EQ(parse_time_text(text), want) << text;
}

TEST(TimeTextRead, IntegersTextsAndRefusals) {
  struct Case {
    std::string json;
    std::string outcome;  // "ok=<micros>" or the failure message
  };
  const std::vector<Case> cases = {
      {R"("2024-01-02T03:04:05Z")", "ok=" + std::to_string(k20240102T030405)},
      {R"("not a time")", "ok=0"},
      {R"("")", "ok=0"},
      {"-1", "ok=-1"},
      {"1714557600000000", "ok=1714557600000000"},
      {"1.0",
       "invalid type: floating point `1.0`, expected an ISO time, or microseconds since 1970"},
      {"1e6",
       "invalid type: floating point `1000000.0`, expected an ISO time, or microseconds since "
       "1970"},
      {"null", "invalid type: null, expected an ISO time, or microseconds since 1970"},
      {"true", "invalid type: boolean `true`, expected an ISO time, or microseconds since 1970"},
      {"[]", "invalid type: sequence, expected an ISO time, or microseconds since 1970"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::int64_t micros = 7;
    TextReader text(c.json);
    const bool text_ok = TimeText::read(text, micros);
    EXPECT_EQ(text_ok ? "ok=" + std::to_string(micros) : text.error().message, c.outcome);
    ValueReader values;
    Value value = parse(c.json).value();
    micros = 7;
    const bool value_ok = TimeText::read(values, value, micros);
    EXPECT_EQ(value_ok ? "ok=" + std::to_string(micros) : values.error().message, c.outcome);
  }
}

TEST(TimeTextRead, OptionalTimeTakesNullAsAbsent) {
  std::optional<std::int64_t> micros = 5;
  TextReader text("null");
  ASSERT_TRUE(OptionalTimeText::read(text, micros));
  EXPECT_FALSE(micros);
  ValueReader values;
  Value value = "1970-01-01T00:00:01Z";
  ASSERT_TRUE(OptionalTimeText::read(values, value, micros));
  EXPECT_EQ(micros, kSecond);
}

}  // namespace
}  // namespace tivak::base::json
