#include "core/records/layout_node.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line/record_cases.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;
using line::testing::by_text;
using line::testing::check_cases;
using line::testing::read_both;

using Channel = LayoutNode::Channel;
using Section = LayoutNode::Section;

const std::string kTagged = "internally tagged enum LayoutNode";
const std::string kBothWords = "expected `channel` or `section`";

// One node, read as a list of one.
std::string one(const std::string& node) {
  return "[" + node + "]";
}

TEST(LayoutNodeReading, ListsAndNodeShapes) {
  check_cases<LayoutNodes>({
      {"empty list", "[]", "ok"},
      {"a map", "{}", "invalid type: map, expected a sequence"},
      {"null", "null", "invalid type: null, expected a sequence"},
      {"node null", one("null"), "invalid type: null, expected " + kTagged},
      {"node a boolean", one("true"), "invalid type: boolean `true`, expected " + kTagged},
      {"node a number", one("5"), "invalid type: integer `5`, expected " + kTagged},
      {"node a string", one(R"("c")"), R"(invalid type: string "c", expected )" + kTagged},
      {"one bad node of two", R"([{"type":"channel","id":"c"},{"type":"channel"}])",
       "missing field `id`"},
  });
  EXPECT_TRUE(read_both<LayoutNodes>("[]").empty());
}

TEST(LayoutNodeReading, TheTag) {
  check_cases<LayoutNodes>({
      {"tag after the fields", one(R"({"id":"c","type":"channel","name":"skipped"})"), "ok"},
      {"no tag", one(R"({"id":"c"})"), "missing field `type`"},
      {"tag a number", one(R"({"type":5,"id":"c"})"),
       "invalid type: integer `5`, expected variant identifier"},
      {"tag null", one(R"({"id":"c","type":null})"),
       "invalid type: null, expected variant identifier"},
      {"tag a map", one(R"({"type":{"channel":null},"id":"c"})"),
       "invalid type: map, expected variant identifier"},
      {"another word", one(R"({"type":"folder","id":"c"})"),
       "unknown variant `folder`, " + kBothWords},
      {"a capital letter", one(R"({"type":"Section","id":"s"})"),
       "unknown variant `Section`, " + kBothWords},
      {"tag twice", one(R"({"type":"channel","id":"c","type":"channel"})"),
       "duplicate field `type`", "-"},
      {"empty array", one("[]"), "missing field `type`"},
      {"array tag a number", one(R"([1,"c"])"),
       "invalid type: integer `1`, expected variant identifier"},
      {"array of another word", one(R"(["voice","c"])"), "unknown variant `voice`, " + kBothWords},
  });
  EXPECT_EQ(read_both<LayoutNodes>(one(R"({"id":"c","type":"channel","name":"x"})")),
            (LayoutNodes{{Channel{"c"}}}));
}

TEST(LayoutNodeReading, Channels) {
  check_cases<LayoutNodes>({
      {"other keys skipped",
       one(R"({"type":"channel","id":"c","name":null,"children":5,"x":[[{}]]})"), "ok"},
      {"no id", one(R"({"type":"channel","name":"n"})"), "missing field `id`"},
      {"id twice", one(R"({"type":"channel","id":"c","id":"d"})"), "duplicate field `id`", "-"},
      {"id a number", one(R"({"type":"channel","id":5})"),
       "invalid type: integer `5`, expected a string"},
      {"id null", one(R"({"type":"channel","id":null})"), "invalid type: null, expected a string"},
      {"array of the id", one(R"(["channel","c"])"), "ok"},
      {"array of the tag alone", one(R"(["channel"])"),
       "invalid length 0, expected struct variant LayoutNode::Channel with 1 element"},
      {"array of one more", one(R"(["channel","c","x"])"),
       "invalid length 2, expected 1 element in sequence"},
  });
  // Ids are texts: one that is no UUID is held as it is.
  EXPECT_EQ(read_both<LayoutNodes>(one(R"(["channel","not a uuid"])")),
            (LayoutNodes{{Channel{"not a uuid"}}}));
}

TEST(LayoutNodeReading, Sections) {
  check_cases<LayoutNodes>({
      {"id alone", one(R"({"type":"section","id":"s"})"), "ok"},
      {"no id", one(R"({"type":"section","name":"n"})"), "missing field `id`"},
      {"name null", one(R"({"type":"section","id":"s","name":null})"),
       "invalid type: null, expected a string"},
      {"name twice", one(R"({"type":"section","id":"s","name":"a","name":"b"})"),
       "duplicate field `name`", "-"},
      {"children null", one(R"({"type":"section","id":"s","children":null})"),
       "invalid type: null, expected a sequence"},
      {"children a map", one(R"({"type":"section","id":"s","children":{}})"),
       "invalid type: map, expected a sequence"},
      {"array of tag and id", one(R"(["section","s"])"), "ok"},
      {"array of all three", one(R"(["section","s","Talk",[["voice","v"]]])"), "ok"},
      {"array of the tag alone", one(R"(["section"])"),
       "invalid length 0, expected struct variant LayoutNode::Section with 3 elements"},
      {"array of four fields", one(R"(["section","s","Talk",[],1])"),
       "invalid length 4, expected 3 elements in sequence"},
  });
  EXPECT_EQ(read_both<LayoutNodes>(one(R"(["section","s"])")),
            (LayoutNodes{{Section{"s", "", {}}}}));
  EXPECT_EQ(read_both<LayoutNodes>(one(R"(["section","s","Talk",[["voice","v"]]])")),
            (LayoutNodes{{Section{"s", "Talk", {{"voice", "v"}}}}}));
}

TEST(LayoutNodeReading, Children) {
  const auto section = [](const std::string& children) {
    return one(R"({"type":"section","id":"s","children":)" + children + "}");
  };
  check_cases<LayoutNodes>({
      {"only the id", section(R"([{"id":"c"}])"), "ok"},
      {"no id", section(R"([{"type":"voice"}])"), "missing field `id`"},
      {"id null", section(R"([{"id":null}])"), "invalid type: null, expected a string"},
      {"type null", section(R"([{"type":null,"id":"c"}])"),
       "invalid type: null, expected a string"},
      {"id twice", section(R"([{"id":"c","id":"d"}])"), "duplicate field `id`", "-"},
      {"other keys skipped", section(R"([{"id":"c","pos":3}])"), "ok"},
      {"a number", section("[5]"), "invalid type: integer `5`, expected struct LayoutChild"},
      {"empty array", section("[[]]"),
       "invalid length 1, expected struct LayoutChild with 2 elements"},
      {"array of one", section(R"([["voice"]])"),
       "invalid length 1, expected struct LayoutChild with 2 elements"},
      {"array of three", section(R"([["voice","v","x"]])"),
       "invalid length 3, expected 2 elements in sequence"},
  });
  EXPECT_EQ(read_both<LayoutNodes>(section(R"([{"id":"c"},["voice","v"]])")),
            (LayoutNodes{{Section{"s", "", {{"channel", "c"}, {"voice", "v"}}}}}));
}

TEST(LayoutNodeReading, FromTextTheFailureStandsWhereTheNodeEnded) {
  const std::string text = R"([{"type":"section","id":"s","name":null},)"
                           "\n"
                           R"({"type":"x"}])";
  const auto read = by_text<LayoutNodes>(text);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().text(), "invalid type: null, expected a string at line 1 column 40");

  // What stands beside the tag spends the nesting budget like any other value.
  const auto nested = [](int depth) {
    return one(R"({"type":"channel","id":"c","x":)" + std::string(depth, '[') +
               std::string(depth, ']') + "}");
  };
  EXPECT_TRUE(by_text<LayoutNodes>(nested(125)));
  EXPECT_EQ(by_text<LayoutNodes>(nested(126)).error().message, "recursion limit exceeded");
}

TEST(LayoutNodeWriting, TypeFirstThenTheFieldsInOrder) {
  const LayoutNodes nodes = {
      {Channel{"c1"}},
      {Section{"s1", "Talk", {{"channel", "c2"}, {"voice", "v"}}}},
      {Section{"s2", "", {}}},
  };
  const std::string text = json::to_text(nodes);
  EXPECT_EQ(text, R"([{"type":"channel","id":"c1"},)"
                  R"({"type":"section","id":"s1","name":"Talk","children":)"
                  R"([{"type":"channel","id":"c2"},{"type":"voice","id":"v"}]},)"
                  R"({"type":"section","id":"s2","name":"","children":[]}])");
  EXPECT_EQ(json::dump(json::to_value(nodes)), text);
  EXPECT_EQ(read_both<LayoutNodes>(text), nodes);
}

}  // namespace
}  // namespace tivak::core
