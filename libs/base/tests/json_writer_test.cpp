#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/json.hpp"

namespace tivak::base::json {
namespace {

std::string f64(double v) {
  std::string out;
  append_f64(out, v);
  return out;
}
std::string f32(float v) {
  std::string out;
  append_f32(out, v);
  return out;
}

TEST(JsonWriter, ShortestFloats) {
  const std::vector<std::pair<double, std::string>> doubles = {
      {0.1, "0.1"},         {3.0, "3.0"},       {-2.5, "-2.5"},      {1e20, "1e20"},
      {1e16, "1e16"},       {1e15, "1000000000000000.0"},           {1.5e-7, "1.5e-7"},
      {0.0001, "0.0001"},   {0.00001, "0.00001"}, {0.000001, "1e-6"},  {123.456, "123.456"}, {0.0, "0.0"},
      {1.7976931348623157e308, "1.7976931348623157e308"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& [v, want] : doubles) EXPECT_EQ(f64(v), want);
  EXPECT_EQ(f32(1.0f), "1.0");
  EXPECT_EQ(f32(0.1f), "0.1");
  EXPECT_EQ(f32(0.75f), "0.75");
  EXPECT_EQ(f32(std::nanf("")), "null");
  // Every written form reads back to the same value.
  for (double v : {0.1, 1.0 / 3.0, 2.0 / 3.0e-300, 6.02214076e23, 5e-324}) {
    const auto back = parse(f64(v));
    ASSERT_TRUE(back) << f64(v);
    EXPECT_EQ(back->get<double>(), v);
  }
}

TEST(JsonWriter, EscapesAndCompactValues) {
  Value v = Value::object();
  put(v, "t", "q\"n\n\x01/\xc3\xa9\\\t");
  put(v, "n", nullptr);
  put(v, "f", 2.0);
  put(v, "i", -7);
  put(v, "a", Value::array({1u, true, Value::object()}));
  put(v, "t", "again");  // keeps its first place
  EXPECT_EQ(dump(v), R"({"t":"again","n":null,"f":2.0,"i":-7,"a":[1,true,{}]})");
  EXPECT_EQ(dump(Value("q\"n\n\x01/\xc3\xa9\\\t\x1f")), "\"q\\\"n\\n\\u0001/\xc3\xa9\\\\\\t\\u001f\"");
  EXPECT_EQ(dump(Value(std::numeric_limits<double>::quiet_NaN())), "null");
}

TEST(JsonWriter, PrettyForm) {
  const auto v = parse(R"({"a":1,"b":[1,2],"c":{},"d":[],"e":{"f":"g"}})");
  ASSERT_TRUE(v);
  EXPECT_EQ(dump_pretty(*v),
            "{\n  \"a\": 1,\n  \"b\": [\n    1,\n    2\n  ],\n  \"c\": {},\n  \"d\": [],\n"
            "  \"e\": {\n    \"f\": \"g\"\n  }\n}");
}

TEST(JsonWriter, Times) {
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, "1970-01-01T00:00:00.000000Z"},
      {-1, "1969-12-31T23:59:59.999999Z"},
      {1'500'000, "1970-01-01T00:00:01.500000Z"},
      {1'714'564'800'500'000, "2024-05-01T12:00:00.500000Z"},
      {std::numeric_limits<std::int64_t>::min(), "1970-01-01T00:00:00.000000Z"},
      {std::numeric_limits<std::int64_t>::max(), "1970-01-01T00:00:00.000000Z"},
      {-62'135'596'800'000'001, "0000-12-31T23:59:59.999999Z"},
      {-62'167'219'200'000'001, "-0001-12-31T23:59:59.999999Z"},
      {253'402'300'800'000'000, "+10000-01-01T00:00:00.000000Z"},
  };
  for (const auto& [micros, want] : cases) EXPECT_EQ(time_text(micros), want) << micros;
}

struct Written {
  std::string name;
  std::optional<std::string> note;
  std::optional<std::string> only_when_set;
  std::vector<std::uint32_t> list;
  double ratio = 0;
  double count = 0;
  float volume = 1;
  std::int64_t at = 0;
  static constexpr auto json_record() {
    return record<Written>(
        "Written", required("name", &Written::name), optional("note", &Written::note),
        optional("onlyWhenSet", &Written::only_when_set).when_set(),
        defaulted("list", &Written::list).when_set(), required("ratio", &Written::ratio),
        required<IntegralF64>("count", &Written::count), required("volume", &Written::volume),
        required<TimeText>("at", &Written::at));
  }
};

TEST(JsonWriter, RecordsInDeclaredOrderThroughBothWriters) {
  Written w;
  w.name = "n";
  w.ratio = std::nan("");
  w.count = 3.0;
  w.at = -1;
  const std::string want =
      R"({"name":"n","note":null,"ratio":null,"count":3,"volume":1.0,"at":"1969-12-31T23:59:59.999999Z"})";
  EXPECT_EQ(to_text(w), want);
  EXPECT_EQ(dump(to_value(w)), R"({"name":"n","note":null,"ratio":null,"count":3,"volume":1.0,"at":"1969-12-31T23:59:59.999999Z"})");
  w.only_when_set = "x";
  w.list = {1, 2};
  w.count = 9007199254740992.0;  // 2^53 stays a float
  EXPECT_EQ(to_text(w),
            R"({"name":"n","note":null,"onlyWhenSet":"x","list":[1,2],"ratio":null,"count":9007199254740992.0,"volume":1.0,"at":"1969-12-31T23:59:59.999999Z"})");
}

}  // namespace
}  // namespace tivak::base::json
