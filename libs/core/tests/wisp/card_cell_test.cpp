#include <gtest/gtest.h>

#include <string>

#include "both_roads.hpp"
#include "core/line/records/wisp/card_cell.hpp"

namespace tivak::core::line {
namespace {

using wisp_testing::fails;
using wisp_testing::reads;
using wisp_testing::text_failure;
using wisp_testing::value_failure;
using wisp_testing::written;

TEST(WispCardCell, EveryKeyMayBeLeftOut) {
  EXPECT_EQ(reads<CardCell>("{}"), CardCell{});
  EXPECT_EQ(reads<CardCell>("[]"), CardCell{});
  // Neither key is a cell key (case matters), so both are skipped.
  EXPECT_EQ(reads<CardCell>(R"({"Text": "a", "colour": [1, 2]})"), CardCell{});
  EXPECT_EQ(reads<CardCell>(R"({"text": null})"), CardCell{});

  auto pair = reads<CardCell>(R"(["a", "b"])");
  ASSERT_TRUE(pair);
  CardCell expected;
  expected.key = "a";
  expected.text = "b";
  EXPECT_EQ(*pair, expected);

  auto no_text = reads<CardCell>(R"(["a", null, "e"])");
  ASSERT_TRUE(no_text);
  EXPECT_FALSE(no_text->text);
  EXPECT_EQ(no_text->emoji, "e");

  auto nine = reads<CardCell>(R"(["k", "t", "e", "u", "a", "good", "act", "v", true])");
  ASSERT_TRUE(nine);
  EXPECT_TRUE(nine->disabled);
  EXPECT_EQ(*nine->tone, CardToneName::good);
  EXPECT_EQ(written(*nine),
            R"({"key":"k","text":"t","emoji":"e","url":"u","alt":"a","tone":"good",)"
            R"("action":"act","value":"v","disabled":true})");
}

TEST(WispCardCell, TonesAreOpen) {
  auto warn = reads<CardCell>(R"({"tone": "warn"})");
  ASSERT_TRUE(warn);
  EXPECT_EQ(*warn->tone, CardToneName::warn);
  auto other = reads<CardCell>(R"({"tone": "Warn"})");
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->tone->is_known());
  EXPECT_EQ(written(*other), R"({"tone":"Warn"})");
}

TEST(WispCardCell, Failures) {
  struct Case {
    const char* json;
    const char* message;
  };
  for (const Case& c : {
           Case{R"({"disabled": null})", "invalid type: null, expected a boolean"},
           Case{R"({"text": 5})", "invalid type: integer `5`, expected a string"},
           Case{R"({"tone": []})", "invalid type: sequence, expected a string"},
           Case{R"([null, null, null, null, null, null, null, null, null])",
                "invalid type: null, expected a boolean"},
           Case{R"("x")", R"(invalid type: string "x", expected struct CardCell)"},
           Case{"2", "invalid type: integer `2`, expected struct CardCell"},
       }) {
    fails<CardCell>(c.json, c.message);
  }
  EXPECT_EQ(text_failure<CardCell>(R"({"text": "a", "text": "b"})"), "duplicate field `text`");
  const char* ten = R"([null, null, null, null, null, null, null, null, true, null])";
  EXPECT_EQ(text_failure<CardCell>(ten), "trailing characters");
  EXPECT_EQ(value_failure<CardCell>(ten), "invalid length 10, expected fewer elements in array");
}

TEST(WispCardCell, WrittenFormLeavesOutWhatIsAbsent) {
  CardCell cell;
  EXPECT_EQ(written(cell), "{}");
  cell.text = "a";
  EXPECT_EQ(written(cell), R"({"text":"a"})");
  cell.disabled = true;
  EXPECT_EQ(written(cell), R"({"text":"a","disabled":true})");
  EXPECT_EQ(json::dump(cell.to_json()), R"({"text":"a","disabled":true})");
  cell.text = "";
  cell.disabled = false;
  EXPECT_EQ(written(cell), R"({"text":""})");
  EXPECT_EQ(reads<CardCell>(written(cell)), cell);
}

}  // namespace
}  // namespace tivak::core::line
