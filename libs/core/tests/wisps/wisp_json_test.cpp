#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/json.hpp"
#include "core/wisps/wisp_json.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;

template <class T>
T read(std::string_view text) {
  auto record = json::from_text<T>(text);
  EXPECT_TRUE(record) << text << ": " << (record ? "" : record.error().text());
  return record ? std::move(*record) : T{};
}

TEST(WispJson, CardsKeepTheirMemberOrderAndLeaveOutWhatIsAbsent) {
  struct Case {
    const char* line;
    const char* kept;
  };
  for (const Case& c : {
           Case{R"({"blocks": []})", R"({"blocks":[]})"},
           Case{R"({"blocks": [], "color": "#fff"})", R"({"color":"#fff","blocks":[]})"},
           // A grid without rows has no "rows"; one empty row is kept.
           Case{R"({"blocks": [{"type": "grid"}]})", R"({"blocks":[{"type":"grid"}]})"},
           Case{R"({"blocks": [{"rows": [[]], "type": "grid"}]})",
                R"({"blocks":[{"type":"grid","rows":[[]]}]})"},
           // Numbers: whole ones as integers.
           Case{R"({"blocks": [{"type": "progress", "value": 3, "max": 2.5}]})",
                R"({"blocks":[{"type":"progress","value":3,"max":2.5}]})"},
           // Words the client does not know are written back as they came.
           Case{R"({"blocks": [{"type": "poll", "size": "tiny", "tone": "pink",
                    "actions": [{"kind": "vote", "label": "L", "action": "a"}]}]})",
                R"({"blocks":[{"type":"poll","size":"tiny","tone":"pink",)"
                R"("actions":[{"action":"a","label":"L","kind":"vote"}]}]})"},
           // Flags only when true; an empty choice list is left out.
           Case{R"({"blocks": [{"type": "actions", "actions": [
                    {"action": "a", "label": "L", "kind": "menu", "tell": false,
                     "disabled": true, "choices": []}]}]})",
                R"({"blocks":[{"type":"actions","actions":[)"
                R"({"action":"a","label":"L","kind":"menu","disabled":true}]}]})"},
       }) {
    EXPECT_EQ(json::dump(card_json(read<line::Card>(c.line))), c.kept) << c.line;
  }
}

TEST(WispJson, CellsMediaAndActionsStandAlone) {
  EXPECT_EQ(json::dump(cell_json(read<line::CardCell>(R"({"disabled": false, "key": "k"})"))),
            R"({"key":"k"})");
  EXPECT_EQ(json::dump(media_json(read<line::CardMedia>(R"({"alt": "", "url": "u"})"))),
            R"({"url":"u","alt":""})");
  EXPECT_EQ(json::dump(action_json(read<line::CardAction>(
                R"({"count": 4, "kind": "tally", "label": "L", "action": "a", "tell": true})"))),
            R"({"action":"a","label":"L","kind":"tally","count":4,"tell":true})");
  EXPECT_EQ(json::dump(block_json(read<line::CardBlock>(R"({"key": "b", "type": "divider"})"))),
            R"({"type":"divider","key":"b"})");
}

TEST(WispJson, FormsAlwaysCarryFieldsAndOnlyTrueFlags) {
  EXPECT_EQ(json::dump(form_json(
                read<line::AsideForm>(R"({"title": "T", "action": "go", "fields": []})"))),
            R"({"action":"go","title":"T","fields":[]})");
  const auto form = read<line::AsideForm>(R"({
    "errors": {"b": "bad", "a": "worse"}, "notice": "n", "submit": "Send",
    "fields": [{"pick": 2, "choices": [], "whole": false, "max": 9.5, "min": 1, "lines": 3,
                "prefill": 4.0, "required": true, "description": "d", "kind": "number",
                "label": "L", "name": "n"},
               {"name": "k", "label": "K", "kind": "slider", "required": false}],
    "text": "t", "title": "T", "action": "go"})");
  EXPECT_EQ(json::dump(form_json(form)),
            R"({"action":"go","title":"T","text":"t","fields":[)"
            R"({"name":"n","label":"L","kind":"number","description":"d","required":true,)"
            R"("prefill":4,"lines":3,"min":1,"max":9.5,"pick":2},)"
            R"({"name":"k","label":"K","kind":"slider"}],)"
            R"("submit":"Send","notice":"n","errors":{"b":"bad","a":"worse"}})");
}

TEST(WispJson, NumberRule) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(json_number(3.0).is_number_unsigned());
  EXPECT_EQ(json_number(3.0), 3);
  EXPECT_TRUE(json_number(-0.0).is_number_unsigned());
  EXPECT_EQ(json::dump(json_number(-0.0)), "0");
  EXPECT_TRUE(json_number(-4.0).is_number_integer());
  EXPECT_EQ(json_number(-4.0), -4);
  EXPECT_TRUE(json_number(2.5).is_number_float());
  EXPECT_TRUE(json_number(9007199254740992.0).is_number_float());  // 2^53
  EXPECT_TRUE(json_number(9007199254740991.0).is_number_unsigned());
  EXPECT_TRUE(json_number(nan).is_null());
  EXPECT_TRUE(json_number(inf).is_null());
  EXPECT_TRUE(json_number(-inf).is_null());
}

}  // namespace
}  // namespace tivak::core
