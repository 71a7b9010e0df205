#include <gtest/gtest.h>

#include <limits>

#include "core/state/timestamp.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;

TEST(TimestampText, DisplayFormAndCalendarRange) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  const std::vector<std::pair<Timestamp, std::string>> cases = {
      {0, "1970-01-01T00:00:00.000000Z"},
      {-1, "1969-12-31T23:59:59.999999Z"},
      {1'779'285'787'250'000, "2026-05-20T14:03:07.250000Z"},
      {kMax, "1970-01-01T00:00:00.000000Z"},
      {kMin, "1970-01-01T00:00:00.000000Z"},
      // 10000-01-01 and -0001-01-01
      {253'402'300'800'000'000, "+10000-01-01T00:00:00.000000Z"},
      {-62'198'755'200'000'000, "-0001-01-01T00:00:00.000000Z"},
  };
  for (const auto& [micros, text] : cases)
    EXPECT_EQ(timestamp_text(micros), text) << micros;
}

TEST(TimestampText, MillisecondsAreCutAndLeapSecondsKeepTheirFraction) {
  UtcDateTime at{2026, 1, 2, 3 * 3600 + 4 * 60 + 5, 999'999'999};
  EXPECT_EQ(to_rfc3339(at, FractionWidth::millis), "2026-01-02T03:04:05.999Z");
  EXPECT_EQ(to_rfc3339(at, FractionWidth::micros), "2026-01-02T03:04:05.999999Z");
  UtcDateTime leap{2016, 12, 31, 86399, 1'250'000'000};
  EXPECT_EQ(to_rfc3339(leap, FractionWidth::millis), "2016-12-31T23:59:60.250Z");
}

TEST(TimestampFromValue, IntegersTextsAndRefusals) {
  const auto read = [](std::string_view text) { return timestamp_from_value(*json::parse(text)); };
  // 2026-01-02T02:04:05.123456Z
  EXPECT_EQ(read(R"("2026-01-02T03:04:05.1234567+01:00")"), 1'767'319'445'123'456);
  EXPECT_EQ(read(R"("soon")"), 0);
  EXPECT_EQ(read("-5"), -5);
  for (const auto* refused : {"1.5", "true", "null", "[]", "{}"}) {
    const auto result = read(refused);
    ASSERT_FALSE(result) << refused;
    EXPECT_NE(result.error().message.find("expected an ISO time, or microseconds since 1970"),
              std::string::npos);
  }
}

TEST(UuidTexts, InOrderAndMatched) {
  EXPECT_TRUE(uuid_texts({}).empty());
  const auto a = *base::Uuid::parse("0123456789ABCDEF0123456789abcdef");
  const auto b = *base::Uuid::parse("00000000-0000-0000-0000-000000000001");
  EXPECT_EQ(uuid_texts({a, b}), (std::vector<std::string>{"01234567-89ab-cdef-0123-456789abcdef",
                                                          "00000000-0000-0000-0000-000000000001"}));
  EXPECT_TRUE(uuid_matches_text(std::string("01234567-89ab-cdef-0123-456789abcdef"), a));
  EXPECT_FALSE(uuid_matches_text(std::string("01234567-89AB-CDEF-0123-456789ABCDEF"), a));
  EXPECT_FALSE(uuid_matches_text(std::nullopt, a));
}

}  // namespace
}  // namespace tivak::core
