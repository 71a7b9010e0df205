#include <gtest/gtest.h>

#include <string>

#include "both_roads.hpp"
#include "core/line/records/wisp/card.hpp"

namespace tivak::core::line {
namespace {

using wisp_testing::fails;
using wisp_testing::reads;
using wisp_testing::text_failure;
using wisp_testing::value_failure;
using wisp_testing::written;

CardBlock block_of(CardBlockKind kind) {
  CardBlock block;
  block.type = std::move(kind);
  return block;
}

CardBlock text_block(std::string text) {
  CardBlock block = block_of(CardBlockKindName::text);
  block.text = std::move(text);
  return block;
}

TEST(WispCardBlock, ReadsEachKeyByItsRule) {
  auto text = reads<CardBlock>(R"({"type": "text", "text": "hi"})");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->type, CardBlockKindName::text);
  EXPECT_EQ(text->text, "hi");
  EXPECT_EQ(*text, text_block("hi"));

  auto nulls =
      reads<CardBlock>(R"({"type": "progress", "size": null, "tone": null, "value": null})");
  ASSERT_TRUE(nulls);
  EXPECT_FALSE(nulls->size || nulls->tone || nulls->value);

  auto numbers = reads<CardBlock>(R"({"type": "progress", "value": 3, "max": 4, "label": ""})");
  ASSERT_TRUE(numbers);
  EXPECT_EQ(numbers->value, 3.0);
  EXPECT_EQ(numbers->max, 4.0);
  EXPECT_EQ(numbers->label, "");
  EXPECT_EQ(written(*numbers), R"({"type":"progress","value":3,"max":4,"label":""})");

  auto negative = reads<CardBlock>(R"({"type": "progress", "value": -2, "max": 1.5e300})");
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->value, -2.0);
  EXPECT_EQ(negative->max, 1.5e300);

  // Keys outside the table are skipped whatever they hold.
  auto skipped = reads<CardBlock>(
      R"({"Type": 1, "type": "divider", "extra": {"a": [1, {"b": null}]}, "more": [[]]})");
  ASSERT_TRUE(skipped);
  EXPECT_EQ(*skipped, block_of(CardBlockKindName::divider));

  // A key the kind does not use is held and written back.
  auto rows = reads<CardBlock>(R"({"type": "text", "rows": [[{"text": "a"}], []]})");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->rows.size(), 2u);
  EXPECT_EQ(rows->rows[0][0].text, "a");
  EXPECT_EQ(written(*rows), R"({"type":"text","rows":[[{"text":"a"}],[]]})");

  // An empty list equals a list left out, and is left out when written.
  auto empty_rows = reads<CardBlock>(R"({"type": "grid", "rows": []})");
  ASSERT_TRUE(empty_rows);
  EXPECT_EQ(written(*empty_rows), R"({"type":"grid"})");
}

TEST(WispCardBlock, KindsSizesAndTonesAreOpen) {
  struct Case {
    const char* json;
    bool known;
    const char* text;
  };
  for (const Case& c :
       {Case{R"({"type": "text"})", true, "text"}, Case{R"({"type": "Text"})", false, "Text"},
        Case{R"({"type": ""})", false, ""}, Case{R"({"type": "pages"})", true, "pages"}}) {
    auto block = reads<CardBlock>(c.json);
    ASSERT_TRUE(block) << c.json;
    EXPECT_EQ(block->type.is_known(), c.known) << c.json;
    EXPECT_EQ(block->type.text(), c.text) << c.json;
    EXPECT_EQ(written(*block), std::string(R"({"type":")") + c.text + R"("})");
  }

  auto toned = reads<CardBlock>(R"({"type": "x", "size": " huge", "tone": "good"})");
  ASSERT_TRUE(toned);
  EXPECT_FALSE(toned->size->is_known());
  EXPECT_EQ(toned->size->text(), " huge");
  EXPECT_EQ(*toned->tone, CardToneName::good);
  EXPECT_EQ(written(*toned), R"({"type":"x","size":" huge","tone":"good"})");

  auto huge = reads<CardBlock>(R"({"type": "text", "size": "huge", "tone": "Good"})");
  ASSERT_TRUE(huge);
  EXPECT_EQ(*huge->size, CardSizeName::huge);
  EXPECT_FALSE(huge->tone->is_known());
  EXPECT_EQ(huge->tone->text(), "Good");
}

TEST(WispCardBlock, ArrayFormTakesKeysInOrder) {
  auto divider = reads<CardBlock>(R"(["divider"])");
  ASSERT_TRUE(divider);
  EXPECT_EQ(*divider, block_of(CardBlockKindName::divider));

  auto text = reads<CardBlock>(R"(["text", null, "hi"])");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, text_block("hi"));

  auto full = reads<CardBlock>(
      R"(["pages", "k", null, "small", "bad", [], [], null, null, [], null, null, 1, 2, "l", [], []])");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->key, "k");
  EXPECT_EQ(full->label, "l");
}

TEST(WispCardBlock, FailuresNameTheFirstFault) {
  struct Case {
    const char* json;
    const char* message;
  };
  for (const Case& c : {
           Case{R"({"text": "hi"})", "missing field `type`"},
           Case{R"({"type": null})", "invalid type: null, expected a string"},
           Case{R"({"type": 5})", "invalid type: integer `5`, expected a string"},
           Case{R"({"type": "progress", "value": "3"})",
                R"(invalid type: string "3", expected f64)"},
           Case{R"({"type": "grid", "rows": null})", "invalid type: null, expected a sequence"},
           Case{R"({"type": "grid", "rows": {}})", "invalid type: map, expected a sequence"},
           Case{R"({"type": "grid", "rows": [{}]})", "invalid type: map, expected a sequence"},
           Case{R"({"type": "grid", "rows": [["x"]]})",
                R"(invalid type: string "x", expected struct CardCell)"},
           Case{R"({"type": "fields", "fields": null})", "invalid type: null, expected a sequence"},
           Case{R"({"type": "gallery", "items": null})", "invalid type: null, expected a sequence"},
           Case{R"({"type": "actions", "actions": null})",
                "invalid type: null, expected a sequence"},
           Case{R"({"type": "pages", "pages": null})", "invalid type: null, expected a sequence"},
           Case{R"({"type": "pages", "pages": {}})", "invalid type: map, expected a sequence"},
           Case{R"({"type": "text", "text": 5})", "invalid type: integer `5`, expected a string"},
           Case{R"({"type": "text", "tone": 1})", "invalid type: integer `1`, expected a string"},
           Case{R"({"type": "text", "size": true})",
                "invalid type: boolean `true`, expected a string"},
           Case{"[]", "invalid length 0, expected struct CardBlock with 17 elements"},
           Case{"[null]", "invalid type: null, expected a string"},
           Case{R"("text")", R"(invalid type: string "text", expected struct CardBlock)"},
           Case{"null", "invalid type: null, expected struct CardBlock"},
       }) {
    fails<CardBlock>(c.json, c.message);
  }
}

TEST(WispCardBlock, RoadsDifferOnlyWhereTheyMust) {
  // A parsed value holds each key once, keeping the later value.
  const char* twice = R"({"type": "text", "type": "grid"})";
  EXPECT_EQ(text_failure<CardBlock>(twice), "duplicate field `type`");
  auto parsed = json::from_value<CardBlock>(*json::parse(twice));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->type, CardBlockKindName::grid);
  EXPECT_EQ(text_failure<CardBlock>(R"({"type": "text", "type": "text"})"),
            "duplicate field `type`");

  const char* eighteen =
      R"(["text", null, null, null, null, [], [], null, null, [], null, null, null, null, null, [], [], 1])";
  EXPECT_EQ(text_failure<CardBlock>(eighteen), "trailing characters");
  EXPECT_EQ(value_failure<CardBlock>(eighteen),
            "invalid length 18, expected fewer elements in array");
}

TEST(WispCardBlock, WrittenFormKeepsDeclarationOrder) {
  // Keys given out of order, each with a value, come back in declaration order.
  auto block = reads<CardBlock>(R"({
    "pages": [{"label": "p", "blocks": []}],
    "actions": [{"action": "a", "label": "A", "kind": "press"}],
    "label": "L", "max": 10, "value": 2.5,
    "action": {"action": "b", "label": "B", "kind": "link", "url": "https://x"},
    "media": {"url": "m", "alt": ""},
    "items": [{"url": "i", "alt": "I"}],
    "alt": "al", "url": "u",
    "rows": [[{"key": "c"}]],
    "fields": [{"name": "n", "value": "v"}],
    "tone": "accent", "size": "large", "text": "t", "key": "k", "type": "section"
  })");
  ASSERT_TRUE(block);
  const std::string expected =
      R"({"type":"section","key":"k","text":"t","size":"large","tone":"accent",)"
      R"("fields":[{"name":"n","value":"v"}],"rows":[[{"key":"c"}]],"url":"u","alt":"al",)"
      R"("items":[{"url":"i","alt":"I"}],"media":{"url":"m","alt":""},)"
      R"("action":{"action":"b","label":"B","kind":"link","url":"https://x"},)"
      R"("value":2.5,"max":10,"label":"L",)"
      R"("actions":[{"action":"a","label":"A","kind":"press"}],)"
      R"("pages":[{"label":"p","blocks":[]}]})";
  EXPECT_EQ(written(*block), expected);
  EXPECT_EQ(json::dump(block->to_json()), expected);
  // Reading the written form gives back an equal block.
  EXPECT_EQ(reads<CardBlock>(expected), block);
}

TEST(WispCardBlock, NumbersThatAreNotFiniteAreWrittenAsNull) {
  CardBlock block = block_of(CardBlockKindName::progress);
  block.value = std::numeric_limits<double>::quiet_NaN();
  block.max = -0.0;
  EXPECT_EQ(written(block), R"({"type":"progress","value":null,"max":0})");
}

TEST(WispCardBlockList, FirstBadElementFailsTheWholeList) {
  fails<std::vector<CardBlock>>(R"([{"type": "text"}, 5])",
                                "invalid type: integer `5`, expected struct CardBlock");
  fails<std::vector<CardBlock>>(R"({"type": "text"})", "invalid type: map, expected a sequence");
  auto mixed = reads<std::vector<CardBlock>>(R"([{"type": "text"}, ["divider"]])");
  ASSERT_TRUE(mixed);
  EXPECT_EQ(mixed->size(), 2u);
  EXPECT_EQ(json::dump(write_blocks(*mixed)), R"([{"type":"text"},{"type":"divider"}])");
}

TEST(WispCardField, ReadsBothFormsAndNamesTheFirstMissingKey) {
  EXPECT_EQ(reads<CardField>(R"({"name": "n", "value": "v"})"), (CardField{"n", "v"}));
  EXPECT_EQ(reads<CardField>(R"(["n", "v"])"), (CardField{"n", "v"}));
  EXPECT_EQ(reads<CardField>(R"({"name": "", "value": "", "other": {"x": []}})"), CardField{});
  EXPECT_EQ(reads<CardMedia>(R"(["u", "a"])"), (CardMedia{"u", "a"}));

  fails<CardField>(R"({"value": "v"})", "missing field `name`");
  fails<CardField>("{}", "missing field `name`");
  fails<CardMedia>(R"({"url": "u"})", "missing field `alt`");
  fails<CardField>(R"(["n"])", "invalid length 1, expected struct CardField with 2 elements");
  fails<CardMedia>(R"(["u"])", "invalid length 1, expected struct CardMedia with 2 elements");
  fails<CardField>(R"({"name": "n", "value": null})", "invalid type: null, expected a string");
  fails<CardMedia>(R"({"url": true, "alt": ""})",
                   "invalid type: boolean `true`, expected a string");
  fails<CardField>("1", "invalid type: integer `1`, expected struct CardField");
  fails<CardMedia>("[[]]", "invalid type: sequence, expected a string");
  EXPECT_EQ(text_failure<CardField>(R"(["n", "v", "x"])"), "trailing characters");
  EXPECT_EQ(text_failure<CardField>(R"({"name": "a", "name": "a", "value": "v"})"),
            "duplicate field `name`");

  // A bad media fails the block that carries it.
  fails<CardBlock>(R"({"type": "section", "media": {"url": "u"}})", "missing field `alt`");
  fails<Card>(R"({"blocks": [{"type": "gallery", "items": [{"url": "u"}]}]})",
              "missing field `alt`");
}

TEST(WispCardPage, ReadsBothFormsAndAlwaysWritesBlocks) {
  auto object = reads<CardPage>(R"({"label": "One", "blocks": [{"type": "text"}], "x": 1})");
  auto array = reads<CardPage>(R"(["One", [{"type": "text"}]])");
  ASSERT_TRUE(object && array);
  EXPECT_EQ(*object, *array);

  auto empty = reads<CardPage>(R"({"label": "", "blocks": []})");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->blocks.empty());
  EXPECT_EQ(written(*empty), R"({"label":"","blocks":[]})");

  fails<CardPage>(R"({"label": "One"})", "missing field `blocks`");
  fails<CardPage>("{}", "missing field `label`");
  fails<CardPage>(R"({"blocks": []})", "missing field `label`");
  fails<CardPage>(R"(["One"])", "invalid length 1, expected struct CardPage with 2 elements");
  fails<CardPage>(R"({"label": null, "blocks": []})", "invalid type: null, expected a string");
  fails<CardPage>(R"({"label": "a", "blocks": null})", "invalid type: null, expected a sequence");
  fails<CardPage>(R"("page")", R"(invalid type: string "page", expected struct CardPage)");
  EXPECT_EQ(text_failure<CardPage>(R"({"label": "a", "label": "b", "blocks": []})"),
            "duplicate field `label`");
  EXPECT_EQ(value_failure<CardPage>(R"(["a", [], 1])"),
            "invalid length 3, expected fewer elements in array");

  auto none = reads<CardBlock>(R"({"type": "pages", "pages": []})");
  ASSERT_TRUE(none);
  EXPECT_EQ(written(*none), R"({"type":"pages"})");
  auto one = reads<CardBlock>(R"({"type": "pages", "pages": [["a", []]]})");
  ASSERT_TRUE(one);
  EXPECT_EQ(written(*one), R"({"type":"pages","pages":[{"label":"a","blocks":[]}]})");
}

TEST(WispCard, ReadsColourAndBlocks) {
  auto card = reads<Card>(R"({"color": null, "blocks": [{"type": "text", "text": "hi"}]})");
  ASSERT_TRUE(card);
  EXPECT_FALSE(card->color);
  EXPECT_EQ(json::dump(card->to_json()), R"({"blocks":[{"type":"text","text":"hi"}]})");

  auto coloured = reads<Card>(R"(["#fff", []])");
  ASSERT_TRUE(coloured);
  EXPECT_EQ(coloured->color, "#fff");

  fails<Card>(R"({"color": "#fff"})", "missing field `blocks`");
  fails<Card>(R"(["#fff"])", "invalid length 1, expected struct Card with 2 elements");
  fails<Card>("[]", "invalid length 1, expected struct Card with 2 elements");
  fails<Card>("7", "invalid type: integer `7`, expected struct Card");
}

// A card whose blocks hold pages `levels` deep; the innermost block is `inner`.
std::string nested_card(int levels, std::string_view inner) {
  std::string text = R"({"blocks":[)";
  for (int i = 0; i < levels; ++i)
    text += R"({"type":"pages","pages":[{"label":"p","blocks":[)";
  text += inner;
  for (int i = 0; i < levels; ++i)
    text += "]}]}";
  text += "]}";
  return text;
}

TEST(WispCard, PagesNestUntilTheReadersLimit) {
  // The card, its blocks and a block take three levels; each level of pages four more (the
  // pages list, the page, its blocks and the block), so 31 levels of pages reach level 127.
  const std::string deepest = nested_card(31, R"({"type":"divider"})");
  auto card = reads<Card>(deepest);
  ASSERT_TRUE(card);
  // The written form is the input: every key in order, nothing left out, nothing added.
  EXPECT_EQ(written(*card), deepest);
  EXPECT_EQ(json::dump(card->to_json()), deepest);

  // One list more opens level 128.
  const std::string too_deep = nested_card(31, R"({"type":"divider","rows":[]})");
  auto failed = json::from_text<Card>(too_deep);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message, "recursion limit exceeded");
  EXPECT_TRUE(failed.error().has_position());
  EXPECT_EQ(failed.error().column, too_deep.find("rows") + 7);
  EXPECT_FALSE(json::parse(too_deep));

  // A block at level 127 of a deeper payload is fine, one level more is not, wherever the
  // card stands.
  EXPECT_EQ(text_failure<Card>(nested_card(32, R"({"type":"divider"})")),
            "recursion limit exceeded");
}

TEST(WispCard, NestedPagesRoundTripThroughTheWrittenForm) {
  auto card = reads<Card>(R"({"color": "red", "blocks": [
      {"type": "pages", "key": "outer", "pages": [
        ["First", [{"type": "text", "text": "a"}, ["pages", null, null, null, null, [], [], null,
                   null, [], null, null, null, null, null, [], [["Inner", [["divider"]]]]]]],
        {"label": "Second", "blocks": []}]}]})");
  ASSERT_TRUE(card);
  const auto& inner = card->blocks[0].pages[0].blocks[1].pages[0];
  EXPECT_EQ(inner.label, "Inner");
  EXPECT_EQ(inner.blocks[0].type, CardBlockKindName::divider);
  const std::string text = written(*card);
  EXPECT_EQ(text, R"({"color":"red","blocks":[{"type":"pages","key":"outer","pages":[)"
                  R"({"label":"First","blocks":[{"type":"text","text":"a"},)"
                  R"({"type":"pages","pages":[{"label":"Inner","blocks":[{"type":"divider"}]}]}]},)"
                  R"({"label":"Second","blocks":[]}]}]})");
  EXPECT_EQ(reads<Card>(text), card);
}

}  // namespace
}  // namespace tivak::core::line
