#include <gtest/gtest.h>

#include <string>

#include "base/json.hpp"
#include "core/wisps/card_edits.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;

json::Value parse(std::string_view text) {
  auto value = json::parse(text);
  EXPECT_TRUE(value) << text;
  return value ? std::move(*value) : json::Value();
}

constexpr const char* kCard = R"({"blocks":[
  {"type":"grid","key":"g","rows":[[{"key":"c1","text":"x"},{"key":"c2"}]]},
  {"type":"pages","pages":[{"label":"p","blocks":[{"type":"text","key":"t","text":"deep"}]}]},
  {"type":"actions","actions":[{"action":"up","label":"Up","kind":"tally","count":2},
                               {"action":"up","label":"Up too","kind":"tally"},
                               {"action":"go","label":"Go","kind":"press","count":9}]}]})";

TEST(CardEdits, PatchesReachKeyedElementsAtAnyDepth) {
  struct Case {
    const char* key;
    const char* patch;
    bool found;
    const char* probe;  // a JSON pointer into the result
    const char* expected;
  };
  for (const Case& c : {
           Case{"c2", R"({"key":"c2","text":"new"})", true, "/blocks/0/rows/0/1/text", R"("new")"},
           Case{"c1", "null", true, "/blocks/0/rows/0/0/key", R"("c2")"},
           Case{"t", R"({"type":"divider","key":"t"})", true, "/blocks/1/pages/0/blocks/0/type",
                R"("divider")"},
           Case{"g", "null", true, "/blocks/0/type", R"("pages")"},
           Case{"nothing", "null", false, "/blocks/0/key", R"("g")"},
       }) {
    auto card = parse(kCard);
    EXPECT_EQ(patch_card(card, c.key, parse(c.patch)), c.found) << c.key;
    EXPECT_EQ(json::dump(card.at(json::Value::json_pointer(c.probe))), c.expected) << c.key;
  }
}

TEST(CardEdits, LiveCardsKeepTheirTallies) {
  const auto old_card = parse(kCard);
  const auto new_card = parse(R"({"blocks":[{"type":"actions","actions":[
        {"action":"up","label":"Up","kind":"tally","count":0},
        {"action":"down","label":"Down","kind":"tally","count":1}]}]})");
  CardPatchMap patch;
  patch.put("c2", parse(R"({"key":"c2","text":"ignored"})"));

  // A new card wins over the patch and takes the old tallies by action.
  const auto replaced = live_card(new_card, patch, old_card);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(json::dump((*replaced)["blocks"][0]["actions"]),
            R"([{"action":"up","label":"Up","kind":"tally","count":2},)"
            R"({"action":"down","label":"Down","kind":"tally","count":1}])");

  const auto patched = live_card(std::nullopt, patch, old_card);
  EXPECT_EQ((*patched)["blocks"][0]["rows"][0][1]["text"], "ignored");
  EXPECT_EQ(live_card(std::nullopt, std::nullopt, old_card), old_card);
  EXPECT_EQ(live_card(std::nullopt, patch, std::nullopt), std::nullopt);
  EXPECT_EQ(live_card(new_card, std::nullopt, std::nullopt), new_card);
}

TEST(CardEdits, TallyCountsGoToEveryTallyOfTheirAction) {
  auto card = parse(kCard);
  TallyMap counts;
  tally_counts(card, counts);
  ASSERT_EQ(counts.size(), 1u);  // only tallies that hold a count; presses never
  EXPECT_EQ(counts[0].second, 2);

  TallyMap fresh;
  fresh.put("up", json::Value(std::uint64_t{7}));
  fresh.put("go", json::Value(std::uint64_t{1}));
  put_tally_counts(card, fresh);
  EXPECT_EQ(json::dump(card["blocks"][2]["actions"]),
            R"([{"action":"up","label":"Up","kind":"tally","count":7},)"
            R"({"action":"up","label":"Up too","kind":"tally","count":7},)"
            R"({"action":"go","label":"Go","kind":"press","count":9}])");
}

TEST(CardEdits, AddingToATallyMovesItsCountAtOnce) {
  struct Case {
    const char* action;
    std::int64_t delta;
    const char* after;
  };
  for (const Case& c : {
           Case{R"({"action":"a1","kind":"tally","count":2})", 1,
                R"({"action":"a1","kind":"tally","count":3})"},
           Case{R"({"action":"a1","kind":"tally","count":2})", -2,
                R"({"action":"a1","kind":"tally"})"},
           Case{R"({"action":"a1","kind":"tally","count":2})", -5,
                R"({"action":"a1","kind":"tally"})"},
           Case{R"({"action":"a1","kind":"tally"})", 1,
                R"({"action":"a1","kind":"tally","count":1})"},
           Case{R"({"action":"a1","kind":"tally"})", -1, R"({"action":"a1","kind":"tally"})"},
           Case{R"({"action":"a1","kind":"tally","count":1.5})", 1,
                R"({"action":"a1","kind":"tally","count":1})"},
           Case{R"({"action":"a1","kind":"tally","count":2.0})", 1,
                R"({"action":"a1","kind":"tally","count":1})"},
           Case{R"({"action":"a1","kind":"tally","count":"4"})", 1,
                R"({"action":"a1","kind":"tally","count":1})"},
           Case{R"({"action":"a1","kind":"tally","count":18446744073709551615})", 1,
                R"({"action":"a1","kind":"tally","count":1})"},
           Case{R"({"action":"a1","kind":"tally","count":9223372036854775807})", 1,
                R"({"action":"a1","kind":"tally","count":9223372036854775807})"},
           Case{R"({"action":"a1","kind":"press","count":2})", 1,
                R"({"action":"a1","kind":"press","count":2})"},
           Case{R"({"action":"a2","kind":"tally","count":2})", 1,
                R"({"action":"a2","kind":"tally","count":2})"},
       }) {
    auto card = parse(std::string(R"({"blocks":[{"type":"actions","actions":[)") + c.action +
                      R"(]},{"type":"section","action":)" + c.action + "}]}");
    add_to_tally(card, "a1", c.delta);
    EXPECT_EQ(json::dump(card["blocks"][0]["actions"][0]), c.after) << c.action << c.delta;
    EXPECT_EQ(json::dump(card["blocks"][1]["action"]), c.after) << "the second copy too";
  }
}

}  // namespace
}  // namespace tivak::core
