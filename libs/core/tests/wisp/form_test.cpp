#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "both_roads.hpp"
#include "core/line/records/wisp/form.hpp"

namespace tivak::core::line {
namespace {

using wisp_testing::fails;
using wisp_testing::reads;
using wisp_testing::text_failure;
using wisp_testing::value_failure;
using wisp_testing::written;

TEST(WispFormField, ThreeRequiredKeysAndDefaults) {
  auto object = reads<FormField>(R"({"name": "n", "label": "L", "kind": "text", "x": [{}]})");
  auto array = reads<FormField>(R"(["n", "L", "text"])");
  ASSERT_TRUE(object && array);
  EXPECT_EQ(*object, *array);
  EXPECT_EQ(object->kind, FieldKindName::text);
  EXPECT_FALSE(object->description || object->prefill || object->lines || object->min ||
               object->max || object->pick);
  EXPECT_FALSE(object->required || object->whole);
  EXPECT_TRUE(object->choices.empty());
  EXPECT_EQ(written(*object), R"({"name":"n","label":"L","kind":"text"})");

  // The fifth element (`required`) may not be null; with false there the nulls read as none.
  fails<FormField>(R"(["n", "L", "text", null, null, null, null, null, null, null, null, null])",
                   "invalid type: null, expected a boolean");
  auto nulls = reads<FormField>(
      R"(["n", "L", "text", null, false, null, null, null, null, false, [], null])");
  ASSERT_TRUE(nulls);
  EXPECT_EQ(*nulls, *object);
}

TEST(WispFormField, KindsAreOpen) {
  for (const char* kind : {"Number", "", "text ", "date"}) {
    const std::string text = std::string(R"({"name":"n","label":"L","kind":")") + kind + R"("})";
    auto field = reads<FormField>(text);
    ASSERT_TRUE(field) << kind;
    EXPECT_FALSE(field->kind.is_known());
    EXPECT_EQ(written(*field), text);
  }
  auto time = reads<FormField>(R"(["n", "L", "time"])");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->kind, FieldKindName::time);
}

TEST(WispFormField, BoundsAndCounts) {
  auto bounds = reads<FormField>(
      R"({"name": "n", "label": "L", "kind": "number", "min": 5, "max": 2.5, "lines": 0,
          "pick": 4294967295, "whole": true, "required": true})");
  ASSERT_TRUE(bounds);
  EXPECT_EQ(bounds->min, 5.0);
  EXPECT_EQ(bounds->max, 2.5);
  EXPECT_EQ(bounds->lines, 0u);
  EXPECT_EQ(bounds->pick, 4294967295u);
  EXPECT_EQ(written(*bounds),
            R"({"name":"n","label":"L","kind":"number","required":true,"lines":0,"min":5,)"
            R"("max":2.5,"whole":true,"pick":4294967295})");

  auto negative =
      reads<FormField>(R"(["n", "L", "time", null, false, null, null, -60000000, 1e20])");
  ASSERT_TRUE(negative);
  EXPECT_EQ(written(*negative),
            R"({"name":"n","label":"L","kind":"time","min":-60000000,"max":1e20})");

  struct Case {
    const char* extra;
    const char* message;
  };
  for (const Case& c : {
           Case{R"("lines": 2.0)", "invalid type: floating point `2.0`, expected u32"},
           Case{R"("lines": -1)", "invalid value: integer `-1`, expected u32"},
           Case{R"("pick": -1)", "invalid value: integer `-1`, expected u32"},
           Case{R"("pick": 4294967296)", "invalid value: integer `4294967296`, expected u32"},
           Case{R"("min": "1")", R"(invalid type: string "1", expected f64)"},
           Case{R"("max": true)", "invalid type: boolean `true`, expected f64"},
           Case{R"("required": null)", "invalid type: null, expected a boolean"},
           Case{R"("whole": 1)", "invalid type: integer `1`, expected a boolean"},
           Case{R"("choices": null)", "invalid type: null, expected a sequence"},
           Case{R"("choices": [{"value": "v"}])", "missing field `label`"},
           Case{R"("description": 3)", "invalid type: integer `3`, expected a string"},
           Case{R"("prefill": {})", "data did not match any variant of untagged enum FormValue"},
           Case{R"("prefill": [1])", "data did not match any variant of untagged enum FormValue"},
       }) {
    fails<FormField>(std::string(R"({"name": "n", "label": "L", "kind": "text", )") + c.extra + "}",
                     c.message);
  }
}

TEST(WispFormField, Failures) {
  fails<FormField>(R"({"label": "L"})", "missing field `name`");
  fails<FormField>(R"({"name": "n", "kind": "text"})", "missing field `label`");
  fails<FormField>(R"({"name": "n", "label": "L"})", "missing field `kind`");
  fails<FormField>(R"({"name": "n", "label": "L", "kind": 1})",
                   "invalid type: integer `1`, expected a string");
  fails<FormField>(R"(["n", "L"])", "invalid length 2, expected struct FormField with 12 elements");
  fails<std::vector<FormField>>(R"([["n", "L", "text"], "field"])",
                                R"(invalid type: string "field", expected struct FormField)");
  fails<std::vector<FormField>>("{}", "invalid type: map, expected a sequence");
  const char* thirteen =
      R"(["n", "L", "text", null, false, null, null, null, null, false, [], null, 1])";
  EXPECT_EQ(text_failure<FormField>(thirteen), "trailing characters");
  EXPECT_EQ(value_failure<FormField>(thirteen),
            "invalid length 13, expected fewer elements in array");
  EXPECT_EQ(text_failure<FormField>(
                R"({"name": "n", "label": "L", "kind": "text", "pick": 1, "pick": 1})"),
            "duplicate field `pick`");
}

TEST(WispFormField, WrittenFormRoundTrips) {
  auto field = reads<FormField>(
      R"({"pick": 2, "choices": [["a", "A"], ["b", "B"]], "prefill": ["a"], "description": "",
          "kind": "choice", "label": "Pick", "name": "p"})");
  ASSERT_TRUE(field);
  const std::string text = written(*field);
  EXPECT_EQ(text, R"({"name":"p","label":"Pick","kind":"choice","description":"","prefill":["a"],)"
                  R"("choices":[{"value":"a","label":"A"},{"value":"b","label":"B"}],"pick":2})");
  EXPECT_EQ(reads<FormField>(text), field);

  auto prefilled =
      reads<FormField>(R"({"name": "n", "label": "L", "kind": "number", "prefill": 3.0})");
  ASSERT_TRUE(prefilled);
  EXPECT_EQ(written(*prefilled), R"({"name":"n","label":"L","kind":"number","prefill":3})");
  auto no_prefill =
      reads<FormField>(R"({"name": "n", "label": "L", "kind": "text", "prefill": null})");
  ASSERT_TRUE(no_prefill);
  EXPECT_FALSE(no_prefill->prefill);

  // A bound that is not finite is written as null and so reads back as none.
  FormField odd = *no_prefill;
  odd.min = std::numeric_limits<double>::quiet_NaN();
  odd.max = std::numeric_limits<double>::infinity();
  const std::string odd_text = written(odd);
  EXPECT_EQ(odd_text, R"({"name":"n","label":"L","kind":"text","min":null,"max":null})");
  auto back = reads<FormField>(odd_text);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->min || back->max);
}

TEST(WispAsideForm, ReadsAndWritesInDeclarationOrder) {
  auto minimal = reads<AsideForm>(R"({"fields": [], "title": "T", "action": "a"})");
  ASSERT_TRUE(minimal);
  EXPECT_FALSE(minimal->text || minimal->submit || minimal->notice);
  EXPECT_TRUE(minimal->errors.empty());
  EXPECT_EQ(json::dump(write_aside_form(*minimal)), R"({"action":"a","title":"T","fields":[]})");

  auto nulls = reads<AsideForm>(
      R"({"action": "a", "title": "T", "text": null, "fields": [], "submit": null,
          "notice": null, "errors": {}})");
  EXPECT_EQ(nulls, minimal);

  auto full = reads<AsideForm>(
      R"({"errors": {"x": "bad", "y": "worse", "x": "worst"}, "notice": "", "submit": "Go",
          "fields": [["n", "L", "text"]], "text": "", "title": "", "action": "send",
          "Title": "skipped"})");
  ASSERT_TRUE(full);
  ASSERT_EQ(full->errors.size(), 2u);
  EXPECT_EQ(full->errors[0], (std::pair<std::string, std::string>{"x", "worst"}));
  EXPECT_EQ(
      json::dump(write_aside_form(*full)),
      R"({"action":"send","title":"","text":"","fields":[{"name":"n","label":"L","kind":"text"}],)"
      R"("submit":"Go","notice":"","errors":{"x":"worst","y":"worse"}})");
  EXPECT_EQ(written(*full), json::dump(write_aside_form(*full)));
  EXPECT_EQ(reads<AsideForm>(written(*full)), full);
}

TEST(WispAsideForm, ArrayForm) {
  auto four = reads<AsideForm>(R"(["a", "T", null, []])");
  ASSERT_TRUE(four);
  EXPECT_EQ(four, reads<AsideForm>(R"({"action": "a", "title": "T", "fields": []})"));
  auto seven = reads<AsideForm>(R"(["a", "T", "x", [], "s", "n", {"k": "v"}])");
  ASSERT_TRUE(seven);
  EXPECT_EQ(seven->notice, "n");

  fails<AsideForm>(R"(["a", "T", null])",
                   "invalid length 3, expected struct AsideForm with 7 elements");
  fails<AsideForm>(R"(["a", "T"])", "invalid length 2, expected struct AsideForm with 7 elements");
  fails<AsideForm>(R"(["a", "T", null, [], null, null, null])",
                   "invalid type: null, expected a map");
  EXPECT_EQ(text_failure<AsideForm>(R"(["a", "T", null, [], null, null, {}, 1])"),
            "trailing characters");
  EXPECT_EQ(value_failure<AsideForm>(R"(["a", "T", null, [], null, null, {}, 1])"),
            "invalid length 8, expected fewer elements in array");
}

TEST(WispAsideForm, Failures) {
  struct Case {
    const char* json;
    const char* message;
  };
  for (const Case& c : {
           Case{"{}", "missing field `action`"},
           Case{R"({"action": "a"})", "missing field `title`"},
           Case{R"({"action": "a", "title": "T"})", "missing field `fields`"},
           Case{R"({"action": "a", "Title": "T", "fields": []})", "missing field `title`"},
           Case{R"({"action": "a", "title": "T", "fields": [], "errors": null})",
                "invalid type: null, expected a map"},
           Case{R"({"action": "a", "title": "T", "fields": [], "errors": []})",
                "invalid type: sequence, expected a map"},
           Case{R"({"action": "a", "title": "T", "fields": [], "errors": {"x": 1}})",
                "invalid type: integer `1`, expected a string"},
           Case{R"({"action": 1, "title": "T", "fields": []})",
                "invalid type: integer `1`, expected a string"},
           Case{R"({"action": "a", "title": "T", "fields": [], "submit": false})",
                "invalid type: boolean `false`, expected a string"},
           Case{R"({"action": "a", "title": "T", "fields": [{"name": "n"}]})",
                "missing field `label`"},
           Case{R"("form")", R"(invalid type: string "form", expected struct AsideForm)"},
       }) {
    fails<AsideForm>(c.json, c.message);
  }
  EXPECT_EQ(text_failure<AsideForm>(
                R"({"action": "a", "title": "T", "fields": [], "submit": "s", "submit": "s"})"),
            "duplicate field `submit`");
  auto none = reads<std::optional<AsideForm>>("null");
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
}

}  // namespace
}  // namespace tivak::core::line
