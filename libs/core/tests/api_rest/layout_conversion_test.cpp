#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/api_rest/layout_records.hpp"
#include "rest_reading.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;
using testing::shape_outcome;

RestResult<LayoutNodes> convert(const std::string& answer) {
  const auto read = json::from_text<api::Nodes>(answer);
  EXPECT_TRUE(read) << answer << ": " << read.error().text();
  return to_core(read.value_or(api::Nodes{}));
}

TEST(LayoutConversion, AnswerNodesBecomeClientNodes) {
  const auto nodes = convert(
      R"({"nodes":[{"type":"channel","id":"c1"},)"
      R"({"id":"s1","name":"Voice","type":"section","children":[{"id":"v1"},["stage","v2"]]},)"
      R"(["section","s2","Empty"]]})");
  ASSERT_TRUE(nodes) << shape_outcome(nodes);
  EXPECT_EQ(*nodes,
            (LayoutNodes{{LayoutNode::Channel{"c1"}},
                         {LayoutNode::Section{"s1", "Voice", {{"channel", "v1"}, {"stage", "v2"}}}},
                         {LayoutNode::Section{"s2", "Empty", {}}}}));
  for (const auto* empty : {"{}", R"({"nodes":[]})"}) {
    const auto none = convert(empty);
    ASSERT_TRUE(none) << empty;
    EXPECT_TRUE(none->empty()) << empty;
  }
}

TEST(LayoutConversion, ANodeOfAnotherKindFailsTheWholeLayout) {
  for (const auto* answer :
       {R"({"nodes":[{"type":"channel","id":"c"},{"type":"folder","id":"x"}]})",
        R"({"nodes":[{"type":"Section","id":"x","name":"n"}]})"}) {
    EXPECT_EQ(
        shape_outcome(convert(answer)),
        "decode: an answer's shape: unknown variant `unknown`, expected `channel` or `section`")
        << answer;
  }
}

TEST(LayoutConversion, ClientNodesGoBackToTheAnswerForm) {
  const LayoutNodes nodes = {{LayoutNode::Section{"s", "Talk", {{"voice", "v"}}}},
                             {LayoutNode::Section{"e", "", {}}},
                             {LayoutNode::Channel{"c"}}};
  const auto wire = to_answer_form(nodes);
  ASSERT_TRUE(wire) << shape_outcome(wire);
  EXPECT_EQ(
      json::to_text(api::Nodes{*wire}),
      R"({"nodes":[{"type":"section","id":"s","name":"Talk","children":[{"type":"voice","id":"v"}]},)"
      R"({"type":"section","id":"e","name":"","children":[]},{"type":"channel","id":"c"}]})");
  EXPECT_EQ(to_core(*wire), nodes);
}

}  // namespace
}  // namespace tivak::core
