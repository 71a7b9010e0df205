#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "both_roads.hpp"
#include "core/line/records/wisp/card_patch.hpp"

namespace tivak::core::line {
namespace {

using wisp_testing::fails;
using wisp_testing::reads;
using wisp_testing::text_failure;
using wisp_testing::value_failure;
using wisp_testing::written;

constexpr const char* kNoMatch = "data did not match any variant of untagged enum CardPatchEntry";

// The one entry of a patch read on both roads.
std::optional<CardPatchEntry> only_entry(std::string_view text) {
  auto patch = reads<CardPatch>(text);
  EXPECT_TRUE(patch && patch->size() == 1u) << text;
  if (!patch || patch->size() != 1u) return std::nullopt;
  return (*patch)[0].second;
}

const CardBlock* block_in(const std::optional<CardPatchEntry>& entry) {
  return entry ? std::get_if<CardBlock>(&entry->as_variant()) : nullptr;
}
const CardCell* cell_in(const std::optional<CardPatchEntry>& entry) {
  return entry ? std::get_if<CardCell>(&entry->as_variant()) : nullptr;
}

TEST(WispCardPatch, AbsentNullAndEmpty) {
  auto none = reads<std::optional<CardPatch>>("null");
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
  auto empty = reads<std::optional<CardPatch>>("{}");
  ASSERT_TRUE(empty && *empty);
  EXPECT_TRUE((*empty)->empty());

  auto removal = reads<CardPatch>(R"({"a": null})");
  ASSERT_TRUE(removal);
  ASSERT_EQ(removal->size(), 1u);
  EXPECT_EQ((*removal)[0].first, "a");
  EXPECT_FALSE((*removal)[0].second);

  fails<CardPatch>("[]", "invalid type: sequence, expected a map");
  fails<std::optional<CardPatch>>(R"("x")", R"(invalid type: string "x", expected a map)");
}

TEST(WispCardPatch, BlocksAreRecognisedByTheirTypeAndEverythingElseIsACell) {
  const auto text_entry = only_entry(R"({"a": {"type": "text", "text": "Done"}})");
  const auto* text = block_in(text_entry);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->type, CardBlockKindName::text);
  EXPECT_EQ(text->text, "Done");

  const auto progress_entry = only_entry(R"({"a": ["progress"]})");
  const auto* progress = block_in(progress_entry);
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->type, CardBlockKindName::progress);
  EXPECT_FALSE(progress->value);

  const auto loud_entry = only_entry(R"({"a": ["loud"]})");
  const auto* loud = block_in(loud_entry);
  ASSERT_TRUE(loud);
  EXPECT_EQ(loud->type.text(), "loud");
  EXPECT_FALSE(loud->type.is_known());

  const auto done_entry = only_entry(R"({"a": {"text": "Done"}})");
  const auto* done = cell_in(done_entry);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->text, "Done");
  EXPECT_FALSE(done->key);

  for (const char* empty : {R"({"a": {}})", R"({"a": []})",
                            // As a block `rows` is no list; as a cell both keys are skipped.
                            R"({"a": {"type": "text", "rows": 3}})"}) {
    const auto cell_entry = only_entry(empty);
    const auto* cell = cell_in(cell_entry);
    ASSERT_TRUE(cell) << empty;
    EXPECT_EQ(*cell, CardCell{}) << empty;
  }

  const auto keyless_entry = only_entry(R"({"a": [null, "x"]})");
  const auto* keyless = cell_in(keyless_entry);
  ASSERT_TRUE(keyless);
  EXPECT_FALSE(keyless->key);
  EXPECT_EQ(keyless->text, "x");

  // Ten elements are too many for a cell but fine for a block.
  const auto ten_entry =
      only_entry(R"({"a": ["text", null, null, null, null, [], [], null, null, []]})");
  const auto* ten = block_in(ten_entry);
  ASSERT_TRUE(ten);
}

TEST(WispCardPatch, EntriesThatAreNeitherFailTheWholePatch) {
  for (const char* misfit : {
           R"({"a": [5]})",
           R"({"a": "x"})",
           R"({"a": 5})",
           R"({"a": true})",
           R"({"a": {"type": 5, "disabled": "no"}})",
           R"({"ok": null, "a": {"disabled": null}})",
           R"({"a": [null, null, null, null, null, null, null, null, null, null]})",
           R"({"a": ["text", null, null, null, null, [], [], null, null, [], null, null, null,
                     null, null, [], [], null]})",
       }) {
    fails<CardPatch>(misfit, kNoMatch);
  }
}

TEST(WispCardPatch, RepeatedKeysKeepTheFirstPlace) {
  auto patch = reads<CardPatch>(R"({"b": null, "a": null, "b": {}})");
  ASSERT_TRUE(patch);
  ASSERT_EQ(patch->size(), 2u);
  EXPECT_EQ((*patch)[0].first, "b");
  ASSERT_TRUE(cell_in((*patch)[0].second));
  EXPECT_EQ((*patch)[1].first, "a");
  EXPECT_FALSE((*patch)[1].second);
}

TEST(WispCardPatch, ARepeatedBlockKeyReadsAsACellFromTextAndAsTheLaterBlockFromAValue) {
  const char* twice = R"({"a": {"type": "text", "type": "grid"}})";
  auto from_text = json::from_text<CardPatch>(twice);
  ASSERT_TRUE(from_text);
  const auto* cell = cell_in((*from_text)[0].second);
  ASSERT_TRUE(cell);
  EXPECT_EQ(*cell, CardCell{});

  auto from_value = json::from_value<CardPatch>(*json::parse(twice));
  ASSERT_TRUE(from_value);
  const auto* block = block_in((*from_value)[0].second);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->type, CardBlockKindName::grid);

  // A cell key given twice fits neither shape from text; the value keeps the later one.
  const char* cell_twice = R"({"a": {"text": "x", "text": "y"}})";
  EXPECT_EQ(text_failure<CardPatch>(cell_twice), kNoMatch);
  auto cell_value = json::from_value<CardPatch>(*json::parse(cell_twice));
  ASSERT_TRUE(cell_value);
  EXPECT_EQ(cell_in((*cell_value)[0].second)->text, "y");
}

TEST(WispCardPatch, WrittenFormHoldsNullsBlocksAndCells) {
  auto patch = reads<CardPatch>(
      R"({"gone": null, "status": {"type": "text", "text": "Done", "key": "status"},
          "cell": ["cell", "x", null, null, null, "good"]})");
  ASSERT_TRUE(patch);
  const std::string text = written(*patch);
  EXPECT_EQ(text, R"({"gone":null,"status":{"type":"text","key":"status","text":"Done"},)"
                  R"("cell":{"key":"cell","text":"x","tone":"good"}})");
  EXPECT_EQ(json::dump((*patch)[1].second->to_json()),
            R"({"type":"text","key":"status","text":"Done"})");
  EXPECT_EQ(reads<CardPatch>(text), patch);
}

// A patch whose one entry is a block holding pages `levels` deep around `inner`.
std::string nested_patch(int levels, std::string_view inner) {
  std::string text = R"({"a":)";
  for (int i = 0; i < levels; ++i)
    text += R"({"type":"pages","pages":[{"label":"p","blocks":[)";
  text += inner;
  for (int i = 0; i < levels; ++i)
    text += "]}]}";
  text += "}";
  return text;
}

TEST(WispCardPatch, NestingInsideAnEntryCountsAgainstTheBudget) {
  // The patch and the entry take two levels, each level of pages four more: 31 levels of pages
  // put the innermost block at level 126.
  auto deep = reads<CardPatch>(nested_patch(31, R"({"type":"grid","rows":[]})"));
  ASSERT_TRUE(deep);
  EXPECT_TRUE(block_in((*deep)[0].second));

  const std::string too_deep = nested_patch(31, R"({"type":"grid","rows":[[]]})");
  EXPECT_EQ(text_failure<CardPatch>(too_deep), "recursion limit exceeded");
  EXPECT_EQ(value_failure<CardPatch>(too_deep), "(not parsed) recursion limit exceeded");
}

}  // namespace
}  // namespace tivak::core::line
