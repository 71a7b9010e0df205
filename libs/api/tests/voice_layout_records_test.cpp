#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/api/channels/voice_participants.hpp"
#include "api/api/servers/layout.hpp"
#include "record_reading.hpp"

namespace tivak::api {
namespace {

using testing::by_text;
using testing::by_value;
using testing::outcome;

struct Case {
  const char* name;
  std::string text;
  std::string expect;
};

TEST(VoiceParticipantsReading, AnswerTable) {
  const std::vector<Case> cases = {
      {"empty object", "{}", "ok"},
      {"empty array", "[]", "ok"},
      {"one camera row", R"({"peers": {"c1": [{"userId": "u1", "isCameraOn": true}]}})", "ok"},
      {"row user null", R"({"peers":{"c1":[{"userId":null}]}})",
       "invalid type: null, expected a string"},
      {"row display name null", R"({"peers":{"c1":[{"displayName":null}]}})", "ok"},
      {"peers twice", R"({"peers": {}, "peers": {}})", "duplicate field `peers`"},
      {"row user twice", R"({"peers":{"c1":[{"userId":"a","userId":"b"}]}})",
       "duplicate field `userId`"},
      {"expiry negative", R"({"invitations":{"c1":[{"expiresAtMs":-5}]}})", "ok"},
      {"expiry fraction", R"({"invitations":{"c1":[{"expiresAtMs":1.5}]}})",
       "invalid type: floating point `1.5`, expected i64"},
      {"expiry exponent", R"({"invitations":{"c1":[{"expiresAtMs":1e3}]}})",
       "invalid type: floating point `1000.0`, expected i64"},
      {"expiry beyond i64", R"({"invitations":{"c1":[{"expiresAtMs":9223372036854775808}]}})",
       "invalid value: integer `9223372036854775808`, expected i64"},
      {"active since null", R"({"activeSince":{"c1":null}})", "invalid type: null, expected i64"},
      {"unknown keys", R"({"server":"s","peers":{"c1":[{"userId":"u","region":"eu"}]}})", "ok"},
      {"row as array", R"({"peers":{"c1":[["u1","Ann",true]]}})", "ok"},
      {"row array of six", R"({"peers":{"c1":[["u1",null,false,null,null,1]]}})",
       "trailing characters"},
      {"peers null", R"({"peers": null})", "invalid type: null, expected a map"},
      {"list null", R"({"peers": {"c1": null}})", "invalid type: null, expected a sequence"},
      {"row null", R"({"peers": {"c1": [null]}})",
       "invalid type: null, expected struct VoicePeerRow"},
      {"flag not a flag", R"({"peers":{"c1":[{"isStreaming":1}]}})",
       "invalid type: integer `1`, expected a boolean"},
      {"text after", "{} x", "trailing characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<VoiceParticipants>(c.text)), c.expect);
  }

  const auto one = by_text<VoiceParticipants>(
      R"({"peers": {"c1": [{"userId": "u1", "isCameraOn": true}]}, "activeSince": {"c1": 17}})");
  ASSERT_EQ(one->peers.size(), 1u);
  EXPECT_EQ(one->peers[0].second,
            (std::vector<VoicePeerRow>{{"u1", std::nullopt, false, true, std::nullopt}}));
  EXPECT_EQ(*one->active_since.find_value("c1"), 17);

  const auto twice = by_text<VoiceParticipants>(
      R"({"peers": {"c1": [{"userId": "u1"}], "c1": [{"userId": "u2"}]}})");
  ASSERT_EQ(twice->peers.size(), 1u);
  EXPECT_EQ(twice->peers[0].second.front().user_id, "u2");

  const auto row = by_text<VoicePeerRow>(R"(["u1","Ann",true])");
  EXPECT_EQ(*row, (VoicePeerRow{"u1", "Ann", true, std::nullopt, std::nullopt}));

  const auto invitee = by_text<VoiceChannelInvitee>(R"({"channelId":"c"})");
  EXPECT_EQ(invitee->expires_at_ms, 0);
  EXPECT_EQ(invitee->inviter_id, "");
}

TEST(VoiceParticipantsWriting, CameraNoneIsWrittenAsOff) {
  VoicePeerRow row{"u1", std::nullopt, false, std::nullopt, std::nullopt};
  EXPECT_EQ(
      base::json::dump(base::json::to_value(row)),
      R"({"userId":"u1","displayName":null,"isStreaming":false,"isCameraOn":false,"avatarUrl":null})");
  row.is_camera_on = true;
  EXPECT_EQ(base::json::to_value(row)["isCameraOn"], true);
}

TEST(LayoutNodeReading, WireNodeTable) {
  const std::vector<Case> cases = {
      {"channel", R"({"type":"channel","id":"c1"})", "ok"},
      {"type after fields", R"({"id":"s1","name":"Talk","type":"section"})", "ok"},
      {"unknown word", R"({"type":"folder","id":"x"})", "ok"},
      {"capital section is unknown", R"({"type":"Section","id":"x"})", "ok"},
      {"no type", R"({"id":"c1"})", "missing field `type`"},
      {"type twice", R"({"type":"channel","type":"channel","id":"c"})", "duplicate field `type`"},
      {"type a number", R"({"type":1,"id":"c"})", "invalid type: integer `1`, expected a string"},
      {"channel without id", R"({"type":"channel"})", "missing field `id`"},
      {"section without name", R"({"type":"section","id":"s"})", "missing field `name`"},
      {"section name null", R"({"type":"section","id":"s","name":null})",
       "invalid type: null, expected a string"},
      {"children null", R"({"type":"section","id":"s","name":"n","children":null})",
       "invalid type: null, expected a sequence"},
      {"field twice", R"({"type":"channel","id":"a","id":"b"})", "duplicate field `id`"},
      {"child without id",
       R"({"type":"section","id":"s","name":"n","children":[{"type":"channel"}]})",
       "missing field `id`"},
      {"child without type", R"({"type":"section","id":"s","name":"n","children":[{"id":"c"}]})",
       "ok"},
      {"array channel", R"(["channel","c1"])", "ok"},
      {"array unknown alone", R"(["folder"])", "ok"},
      {"array unknown with more", R"(["folder","x"])",
       "invalid length 1, expected fewer elements in array"},
      {"empty array", "[]", "missing field `type`"},
      {"a string", R"("channel")",
       "invalid type: string \"channel\", expected internally tagged enum LayoutNode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<LayoutNode>(c.text)), c.expect);
    if (!c.expect.starts_with("duplicate")) {
      EXPECT_EQ(outcome(by_value<LayoutNode>(c.text)), c.expect);
    }
  }
  const auto first = by_text<LayoutNode>(R"({"type":"section","id":"s1","name":"Talk"})");
  const auto last = by_text<LayoutNode>(R"({"id":"s1","name":"Talk","type":"section"})");
  EXPECT_EQ(*first, *last);
  const auto child = by_text<LayoutNode>(
      R"({"type":"section","id":"s","name":"n","children":[{"id":"c"},{"type":"voice","id":"v"}]})");
  const auto& section = std::get<LayoutNode::Section>(child->node);
  EXPECT_EQ(section.children, (std::vector<LayoutChild>{{"channel", "c"}, {"voice", "v"}}));
  EXPECT_TRUE(std::holds_alternative<LayoutNode::Unknown>(
      by_text<LayoutNode>(R"({"type":"Section","id":"x"})")->node));
}

TEST(LayoutNodeWriting, KeysInOrderAndUnknownAlone) {
  const std::vector<LayoutNode> nodes = {
      {LayoutNode::Channel{"c1"}},
      {LayoutNode::Section{"s1", "Talk", {{"channel", "c2"}}}},
      {LayoutNode::Section{"s2", "Empty", {}}},
      {LayoutNode::Unknown{}},
  };
  EXPECT_EQ(
      base::json::to_text(nodes),
      R"([{"type":"channel","id":"c1"},)"
      R"({"type":"section","id":"s1","name":"Talk","children":[{"type":"channel","id":"c2"}]},)"
      R"({"type":"section","id":"s2","name":"Empty","children":[]},{"type":"unknown"}])");
  const auto back = base::json::from_value<std::vector<LayoutNode>>(base::json::to_value(nodes));
  EXPECT_EQ(*back, nodes);
}

TEST(LayoutAnswerReading, NodesRecord) {
  EXPECT_EQ(outcome(by_text<Nodes>("{}")), "ok");
  EXPECT_TRUE(by_text<Nodes>("{}")->nodes.empty());
  EXPECT_TRUE(by_text<Nodes>(R"({"nodes":[]})")->nodes.empty());
  EXPECT_EQ(outcome(by_text<Nodes>(R"({"nodes":[],"nodes":[]})")), "duplicate field `nodes`");
  EXPECT_EQ(outcome(by_text<Nodes>("null")), "invalid type: null, expected struct Nodes");
  EXPECT_EQ(by_text<Nodes>(R"([[{"type":"channel","id":"c"}]])")->nodes.size(), 1u);
}

}  // namespace
}  // namespace tivak::api
