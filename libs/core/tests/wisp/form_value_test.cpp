#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "both_roads.hpp"
#include "core/line/records/wisp/form_value.hpp"
#include "core/line/records/wisp/option_value.hpp"

namespace tivak::core::line {
namespace {

using wisp_testing::fails;
using wisp_testing::reads;
using wisp_testing::written;

constexpr double kTwoTo53 = 9007199254740992.0;

TEST(WispFormValue, ShapesAreTriedInOrder) {
  EXPECT_EQ(reads<FormValue>(R"("5")"), FormValue(std::string("5")));
  EXPECT_EQ(reads<FormValue>("5"), FormValue(WispNumber{5.0}));
  EXPECT_EQ(reads<FormValue>("-5"), FormValue(WispNumber{-5.0}));
  EXPECT_EQ(reads<FormValue>("2.5e1"), FormValue(WispNumber{25.0}));
  EXPECT_EQ(reads<FormValue>("18446744073709551616"),
            FormValue(WispNumber{18446744073709551616.0}));
  EXPECT_EQ(reads<FormValue>("true"), FormValue(true));
  EXPECT_EQ(reads<FormValue>("false"), FormValue(false));
  EXPECT_EQ(reads<FormValue>("[]"), FormValue(std::vector<std::string>{}));
  EXPECT_EQ(reads<FormValue>(R"(["a", ""])"), FormValue(std::vector<std::string>{"a", ""}));

  for (const char* misfit : {"null", "{}", R"(["a", 1])", "[null]", R"({"a": "b"})", "[[]]"}) {
    fails<FormValue>(misfit, "data did not match any variant of untagged enum FormValue");
  }
}

TEST(WispFormValue, NumbersAreWrittenAsIntegersWhenWholeAndBelowTwoTo53) {
  struct Case {
    double number;
    const char* text;
  };
  for (const Case& c : {
           Case{3.0, "3"},
           Case{2.5, "2.5"},
           Case{-0.0, "0"},
           Case{-7.0, "-7"},
           Case{kTwoTo53 - 1, "9007199254740991"},
           Case{-(kTwoTo53 - 1), "-9007199254740991"},
           Case{kTwoTo53, "9007199254740992.0"},
           Case{-kTwoTo53, "-9007199254740992.0"},
           Case{1e300, "1e300"},
           Case{std::numeric_limits<double>::quiet_NaN(), "null"},
           Case{std::numeric_limits<double>::infinity(), "null"},
           Case{-std::numeric_limits<double>::infinity(), "null"},
       }) {
    const FormValue value(WispNumber{c.number});
    EXPECT_EQ(written(value), c.text) << c.number;
    EXPECT_EQ(json::dump(value.to_json()), c.text) << c.number;
    EXPECT_EQ(written(OptionValue(WispNumber{c.number})), c.text) << c.number;
  }
  EXPECT_EQ(written(FormValue(std::string("x"))), R"("x")");
  EXPECT_EQ(written(FormValue(true)), "true");
  EXPECT_EQ(written(FormValue(std::vector<std::string>{"a", "b"})), R"(["a","b"])");
}

TEST(WispFormValues, RepeatedFieldKeepsItsPlaceAndTakesTheLaterValue) {
  auto values = reads<FormValues>(R"({"a": "1", "b": true, "a": 2})");
  ASSERT_TRUE(values);
  ASSERT_EQ(values->size(), 2u);
  EXPECT_EQ((*values)[0].first, "a");
  EXPECT_EQ((*values)[0].second, FormValue(WispNumber{2}));
  EXPECT_EQ((*values)[1].first, "b");
  EXPECT_EQ(written(*values), R"({"a":2,"b":true})");

  fails<FormValues>(R"({"a": "1", "b": null})",
                    "data did not match any variant of untagged enum FormValue");
  fails<std::optional<FormValues>>(R"("x")", R"(invalid type: string "x", expected a map)");
  auto none = reads<std::optional<FormValues>>("null");
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
}

TEST(WispActKind, NamesAreOpen) {
  EXPECT_EQ(ActKind::from_text("press"), ActKindName::press);
  EXPECT_EQ(ActKind::from_text("form"), ActKindName::form);
  EXPECT_FALSE(ActKind::from_text("Press").is_known());
  EXPECT_EQ(ActKind::from_text("vote").text(), "vote");
}

TEST(WispOptionValue, TextOrNumberOnly) {
  EXPECT_EQ(reads<OptionValue>(R"("12")"), OptionValue(std::string("12")));
  auto number = reads<OptionValue>("12");
  ASSERT_TRUE(number);
  EXPECT_EQ(*number, OptionValue(WispNumber{12.0}));
  EXPECT_EQ(written(*number), "12");
  EXPECT_EQ(written(*reads<OptionValue>("0.5")), "0.5");
  EXPECT_EQ(written(*reads<OptionValue>("9007199254740992")), "9007199254740992.0");

  for (const char* misfit : {"true", "false", "null", "{}", "[]", R"(["a"])"}) {
    fails<OptionValue>(misfit, "data did not match any variant of untagged enum OptionValue");
  }
  fails<OptionValues>(R"({"n": 1, "flag": true})",
                      "data did not match any variant of untagged enum OptionValue");
  fails<OptionValues>(R"({"n": null})",
                      "data did not match any variant of untagged enum OptionValue");

  auto none = reads<std::optional<OptionValues>>("null");
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
  auto empty = reads<std::optional<OptionValues>>("{}");
  ASSERT_TRUE(empty && *empty);
  EXPECT_TRUE((*empty)->empty());
}

TEST(WispCommandRun, WritesOptionsOnlyWhenItHasThem) {
  CommandRun run;
  run.channel = *base::Uuid::parse("11111111-2222-3333-4444-555555555555");
  run.wisp = *base::Uuid::parse("66666666-7777-8888-9999-aaaaaaaaaaaa");
  run.command = "roll";
  EXPECT_EQ(written(run), R"({"channel":"11111111-2222-3333-4444-555555555555",)"
                          R"("wisp":"66666666-7777-8888-9999-aaaaaaaaaaaa","command":"roll"})");
  run.options = OptionValues{{"sides", OptionValue(WispNumber{12.0})},
                             {"label", OptionValue(std::string("d"))},
                             {"bias", OptionValue(WispNumber{0.5})}};
  EXPECT_EQ(written(run), R"({"channel":"11111111-2222-3333-4444-555555555555",)"
                          R"("wisp":"66666666-7777-8888-9999-aaaaaaaaaaaa","command":"roll",)"
                          R"("options":{"sides":12,"label":"d","bias":0.5}})");
}

}  // namespace
}  // namespace tivak::core::line
