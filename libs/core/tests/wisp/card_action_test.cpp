#include <gtest/gtest.h>

#include <string>

#include "both_roads.hpp"
#include "core/line/records/wisp/card.hpp"

namespace tivak::core::line {
namespace {

using wisp_testing::fails;
using wisp_testing::reads;
using wisp_testing::text_failure;
using wisp_testing::written;

TEST(WispCardAction, ThreeRequiredKeysAndDefaults) {
  auto object = reads<CardAction>(R"({"action": "a", "label": "A", "kind": "press", "x": {}})");
  auto array = reads<CardAction>(R"(["a", "A", "press"])");
  auto nulls = reads<CardAction>(R"(["a", "A", "press", null, null, null, null])");
  ASSERT_TRUE(object && array && nulls);
  EXPECT_EQ(*object, *array);
  EXPECT_EQ(*object, *nulls);
  EXPECT_EQ(object->kind, CardActionKindName::press);
  EXPECT_FALSE(object->tone || object->value || object->url || object->count);
  EXPECT_FALSE(object->tell || object->disabled);
  EXPECT_TRUE(object->choices.empty());
  // The undeclared key is not written back.
  EXPECT_EQ(written(*object), R"({"action":"a","label":"A","kind":"press"})");
  EXPECT_EQ(json::dump(object->to_json()), R"({"action":"a","label":"A","kind":"press"})");
}

TEST(WispCardAction, WrittenFormKeepsOrderAndLeavesOutFalseAndEmpty) {
  auto full = reads<CardAction>(
      R"({"choices": [["v", "V"], {"label": "W", "value": "w"}], "disabled": true, "tell": true,
          "count": 0, "url": "u", "value": "", "tone": "bad", "kind": "menu", "label": "",
          "action": "pick"})");
  ASSERT_TRUE(full);
  EXPECT_EQ(written(*full),
            R"({"action":"pick","label":"","kind":"menu","tone":"bad","value":"","url":"u",)"
            R"("count":0,"tell":true,"disabled":true,)"
            R"("choices":[{"value":"v","label":"V"},{"value":"w","label":"W"}]})");
  EXPECT_EQ(json::dump(write_choices(full->choices)),
            R"([{"value":"v","label":"V"},{"value":"w","label":"W"}])");

  auto off = reads<CardAction>(
      R"({"action": "a", "label": "A", "kind": "tally", "tell": false, "disabled": false,
          "choices": []})");
  ASSERT_TRUE(off);
  EXPECT_EQ(written(*off), R"({"action":"a","label":"A","kind":"tally"})");
}

TEST(WispCardAction, UnlistedKindsAreHeldAndWrittenBack) {
  for (const char* kind : {"vote", "Press", ""}) {
    const std::string text = std::string(R"({"action":"a","label":"A","kind":")") + kind + R"("})";
    auto action = reads<CardAction>(text);
    ASSERT_TRUE(action) << kind;
    EXPECT_FALSE(action->kind.is_known()) << kind;
    EXPECT_EQ(action->kind.text(), kind);
    EXPECT_EQ(written(*action), text);
  }
  auto link = reads<CardAction>(R"(["a", "A", "link", "Warn"])");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->kind, CardActionKindName::link);
  EXPECT_EQ(link->tone->text(), "Warn");
}

TEST(WispCardAction, CountIsAnUnsigned32BitInteger) {
  auto at = [](const char* count) {
    return std::string(R"({"action":"a","label":"A","kind":"tally","count":)") + count + "}";
  };
  auto top = reads<CardAction>(at("4294967295"));
  ASSERT_TRUE(top);
  EXPECT_EQ(top->count, 4294967295u);
  auto none = reads<CardAction>(at("null"));
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->count);

  struct Case {
    const char* count;
    const char* message;
  };
  for (const Case& c : {
           Case{"-1", "invalid value: integer `-1`, expected u32"},
           Case{"4294967296", "invalid value: integer `4294967296`, expected u32"},
           Case{"1.5", "invalid type: floating point `1.5`, expected u32"},
           Case{"2.0", "invalid type: floating point `2.0`, expected u32"},
           Case{"1e2", "invalid type: floating point `100.0`, expected u32"},
           Case{R"("3")", R"(invalid type: string "3", expected u32)"},
       }) {
    fails<CardAction>(at(c.count), c.message);
  }
}

TEST(WispCardAction, Failures) {
  struct Case {
    const char* json;
    const char* message;
  };
  for (const Case& c : {
           Case{"{}", "missing field `action`"},
           Case{R"({"action": "a", "kind": "press"})", "missing field `label`"},
           Case{R"({"action": "a", "label": "A"})", "missing field `kind`"},
           Case{R"(["a", "A"])", "invalid length 2, expected struct CardAction with 10 elements"},
           Case{R"({"action": null, "label": "A", "kind": "press"})",
                "invalid type: null, expected a string"},
           Case{R"({"action": "a", "label": "A", "kind": null})",
                "invalid type: null, expected a string"},
           Case{R"({"action": "a", "label": "A", "kind": "press", "tell": null})",
                "invalid type: null, expected a boolean"},
           Case{R"({"action": "a", "label": "A", "kind": "press", "disabled": null})",
                "invalid type: null, expected a boolean"},
           Case{R"({"action": "a", "label": "A", "kind": "press", "disabled": "yes"})",
                R"(invalid type: string "yes", expected a boolean)"},
           Case{R"({"action": "a", "label": "A", "kind": "menu", "choices": null})",
                "invalid type: null, expected a sequence"},
           Case{R"({"action": "a", "label": "A", "kind": "menu", "choices": [{"value": "v"}]})",
                "missing field `label`"},
           Case{R"({"action": "a", "label": "A", "kind": "menu", "choices": [["v"]]})",
                "invalid length 1, expected struct Choice with 2 elements"},
           Case{R"({"action": "a", "label": "A", "kind": "menu", "choices": ["v"]})",
                R"(invalid type: string "v", expected struct Choice)"},
           Case{"true", "invalid type: boolean `true`, expected struct CardAction"},
       }) {
    fails<CardAction>(c.json, c.message);
  }
  EXPECT_EQ(
      text_failure<CardAction>(R"({"action": "a", "action": "a", "label": "A", "kind": "press"})"),
      "duplicate field `action`");
  EXPECT_EQ(text_failure<CardAction>(
                R"(["a", "A", "press", null, null, null, null, false, false, [], 1])"),
            "trailing characters");
}

TEST(WispCardAction, ABadActionFailsItsBlock) {
  fails<CardBlock>(R"({"type": "section", "action": {"action": "a", "label": "A"}})",
                   "missing field `kind`");
  fails<CardBlock>(R"({"type": "actions", "actions": [["a", "A", "press"], 3]})",
                   "invalid type: integer `3`, expected struct CardAction");
  auto block = reads<CardBlock>(R"({"type": "section", "action": null, "actions": []})");
  ASSERT_TRUE(block);
  EXPECT_FALSE(block->action);
}

}  // namespace
}  // namespace tivak::core::line
