#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/json.hpp"

namespace tivak::base::json {
namespace {

std::string outcome(const Result<Value>& r) { return r ? "ok" : r.error().message; }

TEST(JsonReader, StringsEscapesAndUtf8) {
  struct Case {
    std::string text;
    std::string want;  // the decoded text, or the failure message
    bool ok;
  };
  const std::vector<Case> cases = {
      {R"("plain")", "plain", true},
      {R"("a\"b\\c\/d\b\f\n\r\t")", "a\"b\\c/d\b\f\n\r\t", true},
      {R"("\u00e9\u20AC")", "\xc3\xa9\xe2\x82\xac", true},
      {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80", true},
      {"\"caf\xc3\xa9 \xf0\x9f\x98\x80\"", "caf\xc3\xa9 \xf0\x9f\x98\x80", true},
      {"\"x\\n\xc3\xa9y\"", "x\n\xc3\xa9y", true},
      {R"("\ud83d")", "unexpected end of hex escape", false},
      {R"("\ud83dx")", "unexpected end of hex escape", false},
      {R"("\ude00")", "lone leading surrogate in hex escape", false},
      {R"("\ud83d\u0041")", "lone leading surrogate in hex escape", false},
      {R"("\x")", "invalid escape", false},
      {R"("\u12G4")", "invalid escape", false},
      {"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string", false},
      {"\"a\nb\"", "control character (\\u0000-\\u001F) found while parsing a string", false},
      {"\"\xc3\"", "invalid unicode code point", false},
      {"\"\xc0\xaf\"", "invalid unicode code point", false},
      {"\"\xed\xa0\x80\"", "invalid unicode code point", false},
      {"\"\xf4\x90\x80\x80\"", "invalid unicode code point", false},
      {R"("open)", "EOF while parsing a string", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = parse(c.text);
    if (c.ok) {
      ASSERT_TRUE(v) << v.error().text();
      EXPECT_EQ(v->get<std::string>(), c.want);
    } else {
      EXPECT_EQ(outcome(v), c.want);
    }
  }
}

TEST(JsonReader, NumberClasses) {
  struct Case {
    const char* text;
    Value::value_t type;
    double value;
  };
  const std::vector<Case> cases = {
      {"0", Value::value_t::number_unsigned, 0},
      {"18446744073709551615", Value::value_t::number_unsigned, 18446744073709551615.0},
      {"18446744073709551616", Value::value_t::number_float, 18446744073709551616.0},
      {"-1", Value::value_t::number_integer, -1},
      {"-9223372036854775808", Value::value_t::number_integer, -9223372036854775808.0},
      {"-9223372036854775809", Value::value_t::number_float, -9223372036854775809.0},
      {"-0", Value::value_t::number_float, -0.0},
      {"5.0", Value::value_t::number_float, 5.0},
      {"1e3", Value::value_t::number_float, 1000},
      {"1E+3", Value::value_t::number_float, 1000},
      {"2.5e-3", Value::value_t::number_float, 0.0025},
      {"1e-400", Value::value_t::number_float, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = parse(c.text);
    ASSERT_TRUE(v) << v.error().text();
    EXPECT_EQ(v->type(), c.type);
    EXPECT_EQ(v->get<double>(), c.value);
  }
  EXPECT_TRUE(std::signbit(parse("-0")->get<double>()));
  for (const char* bad : {"1e400", "-1e400", "123456789e999999999999"}) {
    EXPECT_EQ(outcome(parse(bad)), "number out of range") << bad;
  }
  for (const char* bad : {"01", "-", "-a", "1.", "1.e3", "1e", "1e+", ".5", "+1"}) {
    EXPECT_NE(outcome(parse(bad)), "ok") << bad;
  }
}

TEST(JsonReader, SyntaxFailures) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[1 2]", "expected `,` or `]`"},
      {"[1,]", "trailing comma"},
      {"[1", "EOF while parsing a list"},
      {"[", "EOF while parsing a list"},
      {R"({"a":1)", "EOF while parsing an object"},
      {R"({"a" 1})", "expected `:`"},
      {R"({1:2})", "key must be a string"},
      {R"({"a":1,})", "trailing comma"},
      {R"({"a":1 "b":2})", "expected `,` or `}`"},
      {"tru", "EOF while parsing a value"},
      {"trux", "expected ident"},
      {"x", "expected value"},
      {"", "EOF while parsing a value"},
      {"1 2", "trailing characters"},
      {"\v1", "expected value"},
      {"\xef\xbb\xbf{}", "expected value"},
  };
  for (const auto& [text, want] : cases) {
    EXPECT_EQ(outcome(parse(text)), want) << text;
  }
  EXPECT_TRUE(parse(" \t\r\n[ 1 , {\"a\" : null} ] \n"));
}

TEST(JsonReader, PositionsAreComputedFromTheOffset) {
  auto e = parse("[\n  1,\n  x\n]").error();
  EXPECT_EQ(e.text(), "expected value at line 3 column 3");
  e = parse("[1 2]").error();
  EXPECT_EQ(e.text(), "expected `,` or `]` at line 1 column 4");
}

TEST(JsonReader, ObjectsKeepOrderAndTakeTheLaterValueOfARepeatedKey) {
  const auto v = parse(R"({"b":1,"a":2,"b":3})");
  ASSERT_TRUE(v);
  EXPECT_EQ(dump(*v), R"({"b":3,"a":2})");
  // Large objects stay linear and keep the same rule.
  std::string text = "{";
  for (int i = 0; i < 5000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += "\"k7\":\"again\"}";
  const auto big = parse(text);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->size(), 5000u);
  EXPECT_EQ((*big)["k7"], "again");
  EXPECT_EQ(big->begin().key(), "k0");
}

TEST(JsonReader, DepthLimitAndSkip) {
  const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  EXPECT_TRUE(parse(nested(127)));
  const auto e = parse(nested(128));
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error().text(), "recursion limit exceeded at line 1 column 128");

  TextReader reader(R"(  {"a":[1,"x\"y",{"b":null}]} tail)");
  std::string_view span;
  ASSERT_TRUE(reader.skip_value(&span));
  EXPECT_EQ(span, R"({"a":[1,"x\"y",{"b":null}]})");

  const std::string deep = nested(100000);
  TextReader deep_reader(deep);
  EXPECT_TRUE(deep_reader.skip_value(&span));
  EXPECT_EQ(span.size(), deep.size());
}

}  // namespace
}  // namespace tivak::base::json
