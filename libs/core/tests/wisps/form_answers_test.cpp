#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "core/wisps/form_answers.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;

line::FormField field(std::string name, std::string kind, std::string extra = "") {
  auto f = json::from_text<line::FormField>(
      R"({"name": ")" + name + R"(", "label": "L", "kind": ")" + kind + "\"" + extra + "}");
  EXPECT_TRUE(f) << extra;
  return f ? *f : line::FormField{};
}

std::string submitted(const line::FormField& f, const FormValues& values = {}) {
  const auto value = answer_value(f, field_answer(f, values));
  return value ? json::dump(*value) : "(none)";
}

FormValues answered(std::string name, Answer answer) {
  FormValues values;
  values.inputs.emplace(std::move(name), std::move(answer));
  return values;
}

// Runs a test body in a fixed time zone and puts the machine's back afterwards.
class InZone : public ::testing::Test {
 protected:
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  void zone(const char* tz) {
    if (!touched_) {
      if (const char* now = std::getenv("TZ")) saved_ = now;
      touched_ = true;
    }
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  bool touched_ = false;
  std::optional<std::string> saved_;
};

TEST(FormAnswers, PrefillsMakeTheAnswerUntilTheUserAnswers) {
  struct Case {
    const char* kind;
    const char* prefill;
    Answer shown;
  };
  for (const Case& c : {
           Case{"text", R"("hello")", Answer::text("hello")},
           Case{"text", "3", Answer::text("3")},
           Case{"text", "2.5", Answer::text("2.5")},
           Case{"text", "1e15", Answer::text("1000000000000000")},
           Case{"member", "true", Answer::text("")},
           Case{"slider", R"(["a"])", Answer::text("")},
           Case{"choice", R"(["b", "a"])", Answer::list({"b", "a"})},
           Case{"choice", R"("a")", Answer::list({"a"})},
           Case{"choice", "true", Answer::list({})},
           Case{"toggle", "true", Answer::flag(true)},
           Case{"toggle", R"("true")", Answer::flag(false)},
           Case{"time", R"("2024-05-01T13:45")", Answer::text("")},
           Case{"time", "1.5", Answer::text("")},
           Case{"time", "9007199254740992", Answer::text("")},
       }) {
    const auto f = field("f", c.kind, std::string(R"(, "prefill": )") + c.prefill);
    EXPECT_EQ(field_answer(f, {}), c.shown) << c.kind << " " << c.prefill;
  }
  EXPECT_EQ(field_answer(field("f", "toggle"), {}), Answer::flag(false));
  // A stored empty answer wins over the prefill.
  EXPECT_EQ(submitted(field("f", "text", R"(, "prefill": "p")"), answered("f", Answer::text(""))),
            "(none)");
}

TEST(FormAnswers, WhatEachKindSubmits) {
  struct Case {
    const char* kind;
    const char* extra;
    Answer answer;
    const char* value;
  };
  for (const Case& c : {
           Case{"text", "", Answer::text("  word  "), R"("  word  ")"},
           Case{"text", "", Answer::text(" \u3000 "), "(none)"},
           Case{"role", "", Answer::flag(true), "(none)"},
           Case{"number", "", Answer::text(" 42 "), "42.0"},
           Case{"number", "", Answer::text("+1.5e2"), "150.0"},
           Case{"number", "", Answer::text("4,2"), R"("4,2")"},
           Case{"number", "", Answer::text("inf"), R"("inf")"},
           Case{"number", "", Answer::text("1e400"), R"("1e400")"},
           Case{"number", "", Answer::text(""), "(none)"},
           Case{"choice", "", Answer::list({"a"}), R"("a")"},
           Case{"choice", R"(, "pick": 1)", Answer::list({"a"}), R"("a")"},
           Case{"choice", R"(, "pick": 3)", Answer::list({"a"}), R"(["a"])"},
           Case{"choice", "", Answer::list({"a", "b"}), R"(["a","b"])"},
           Case{"choice", "", Answer::list({}), "(none)"},
           Case{"choice", "", Answer::text("a"), "(none)"},
           Case{"toggle", "", Answer::flag(true), "true"},
           Case{"toggle", "", Answer::text("yes"), "false"},
           Case{"time", "", Answer::text("2024-05-01 13:45"), "(none)"},
           Case{"time", "", Answer::text(""), "(none)"},
       }) {
    EXPECT_EQ(submitted(field("f", c.kind, c.extra), answered("f", c.answer)), c.value)
        << c.kind << c.extra;
  }
}

TEST(FormAnswers, ValuesObjectKeepsTheFirstPlaceOfARepeatedName) {
  const std::vector<line::FormField> fields = {field("a", "text"), field("b", "text"),
                                               field("c", "toggle"), field("a", "number")};
  FormValues values;
  values.inputs.emplace("a", Answer::text("7"));
  values.inputs.emplace("b", Answer::text(""));
  EXPECT_EQ(json::dump(values_object(fields, values)), R"({"a":7.0,"c":false})");
  values.inputs.at("a") = Answer::text("x");  // the later field's string value still replaces
  EXPECT_EQ(json::dump(values_object(fields, values)), R"({"a":"x","c":false})");
  EXPECT_EQ(json::dump(values_object(fields, {})), R"({"c":false})");
  // A later field without a value leaves the earlier one's standing.
  const std::vector<line::FormField> flags = {field("a", "toggle"), field("a", "text")};
  EXPECT_EQ(json::dump(values_object(flags, answered("a", Answer::flag(true)))), R"({"a":true})");
}

TEST_F(InZone, LocalMinutesRoundTripThroughInstants) {
  zone("XXX-2");                             // two hours ahead of UTC
  const std::int64_t at = 1714571159999000;  // 2024-05-01 13:45:59.999 UTC
  const auto f = field("t", "time", R"(, "prefill": )" + std::to_string(at));
  EXPECT_EQ(field_answer(f, {}), Answer::text("2024-05-01T15:45"));
  EXPECT_EQ(submitted(f), "1714571100000000");  // 13:45:00 UTC, the start of that minute
  EXPECT_EQ(parse_local_minute("2024-05-01T15:45:30"), 1714571100000000);
  EXPECT_EQ(parse_local_minute("2024-02-30T10:00"), std::nullopt);
  EXPECT_EQ(parse_local_minute("2024-05-01T24:00"), std::nullopt);
  EXPECT_EQ(parse_local_minute("2024-05-01"), std::nullopt);
  EXPECT_EQ(instant_text(-1), "1970-01-01T01:59");  // rounds towards the past
  EXPECT_EQ(instant_text(std::numeric_limits<std::int64_t>::max()), "");

  std::tm local{};
  local.tm_year = 124;
  local.tm_mon = 4;
  local.tm_mday = 1;
  local.tm_hour = 13;
  local.tm_min = 45;
  local.tm_sec = 59;
  EXPECT_EQ(local_minute_text(local), "2024-05-01T13:45");
}

TEST_F(InZone, SkippedAndRepeatedHours) {
  // Clocks go from 02:00 to 03:00 on 2024-03-31 and from 03:00 back to 02:00 on 2024-10-27.
  zone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(parse_local_minute("2024-03-31T02:30"), std::nullopt);
  const auto first = parse_local_minute("2024-10-27T02:30");
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, 1729989000000000);  // 00:30 UTC, under summer time
  EXPECT_EQ(parse_local_minute("2024-10-27T01:30"), 1729985400000000);
}

}  // namespace
}  // namespace tivak::core
