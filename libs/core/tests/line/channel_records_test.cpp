#include <gtest/gtest.h>

#include "core/line/records/channels.hpp"
#include "core/line/records/emoji.hpp"
#include "core/line/records/layout.hpp"
#include "line/record_cases.hpp"

namespace tivak::core::line::testing {
namespace {

TEST(ChannelRecords, ChannelTable) {
  const std::string head = "\"id\":" + U1 + ",\"server\":" + U2 + ",\"name\":\"general\"";
  check_cases<Channel>({
      {"id, server and name", "{" + head + "}", "ok"},
      {"type null", "{" + head + ",\"type\":null}", "ok"},
      {"type a number", "{" + head + ",\"type\":1}",
       "invalid type: integer `1`, expected a string"},
      {"access true", "{" + head + ",\"access\":true}",
       "invalid type: boolean `true`, expected a string"},
      {"roles null", "{" + head + ",\"roles\":null}", "invalid type: null, expected a sequence"},
      {"readers null", "{" + head + ",\"readers\":null}",
       "invalid type: null, expected a sequence"},
      {"speakers null", "{" + head + ",\"speakers\":null}", "ok"},
      {"new null", "{" + head + ",\"new\":null}", "invalid type: null, expected a boolean"},
      {"array of three", "[" + U1 + "," + U2 + ",\"g\"]", "ok"},
      {"array of two", "[" + U1 + "," + U2 + "]", length_failure(2, "Channel", 10)},
      {"array of four, a voice channel", "[" + U1 + "," + U2 + ",\"g\",\"voice\"]", "ok"},
      {"a number", "1", "invalid type: integer `1`, expected struct Channel"},
  });
  const auto text =
      read_both<Channel>("{" + head + R"(,"type":"Voice","access":"open","speakers":[]})");
  EXPECT_EQ(text.type->text(), "Voice");
  EXPECT_FALSE(text.type->is_known());
  EXPECT_EQ(text.access->text(), "open");
  EXPECT_TRUE(text.speakers && text.speakers->empty());
  const auto voice = read_both<Channel>("[" + U1 + "," + U2 + ",\"g\",\"voice\"]");
  EXPECT_EQ(voice.type, ChannelKind::voice);
  EXPECT_FALSE(voice.is_new || voice.call || voice.access || voice.speakers);
  EXPECT_EQ(read_both<Channel>("{" + head + ",\"access\":\"hidden\"}").access,
            ChannelAccess::hidden);

  check_cases<ChannelGone>({{"array of one", "[" + U1 + "]", length_failure(1, "ChannelGone", 2)}});
}

TEST(ChannelRecords, LayoutTable) {
  const std::string server = "\"server\":" + U1;
  check_cases<Layout>({
      {"only the server", "{" + server + "}", "ok"},
      {"nodes null", "{" + server + ",\"nodes\":null}", "invalid type: null, expected a sequence"},
      {"empty array", "[]", length_failure(0, "Layout", 2)},
      {"array of the server", "[" + U1 + "]", "ok"},
      {"a string", "\"l\"", R"(invalid type: string "l", expected struct Layout)"},
      {"node of kind and id", "{" + server + ",\"nodes\":[[\"section\"," + U2 + "]]}", "ok"},
      {"node of the kind alone", "{" + server + ",\"nodes\":[[\"section\"]]}",
       length_failure(1, "LayoutNode", 4)},
      {"node name null",
       "{" + server + ",\"nodes\":[{\"type\":\"section\",\"id\":" + U2 + ",\"name\":null}]}", "ok"},
      {"node children null",
       "{" + server + ",\"nodes\":[{\"type\":\"section\",\"id\":" + U2 + ",\"children\":null}]}",
       "invalid type: null, expected a sequence"},
      {"node without type and id", "{" + server + ",\"nodes\":[{}]}", "missing field `type`"},
      {"node type a number", "{" + server + ",\"nodes\":[{\"type\":1,\"id\":" + U2 + "}]}",
       "invalid type: integer `1`, expected a string"},
      {"node as a number", "{" + server + ",\"nodes\":[1]}",
       "invalid type: integer `1`, expected struct LayoutNode"},
      {"child without type",
       "{" + server + ",\"nodes\":[{\"type\":\"section\",\"id\":" + U2 +
           ",\"children\":[{\"id\":" + U3 + "}]}]}",
       "missing field `type`"},
      {"child of one element",
       "{" + server + ",\"nodes\":[{\"type\":\"section\",\"id\":" + U2 +
           ",\"children\":[[\"voice\"]]}]}",
       length_failure(1, "LayoutChild", 2)},
      {"child id no UUID",
       "{" + server + ",\"nodes\":[{\"type\":\"section\",\"id\":" + U2 +
           ",\"children\":[[\"voice\",\"c\"]]}]}",
       "UUID parsing failed: invalid length: expected 32, 36, 38 or 45 characters, found 1"},
  });
  const auto layout = read_both<Layout>("{" + server + ",\"nodes\":[[\"Section\"," + U2 +
                                        "],{\"type\":\"section\",\"id\":" + U2 +
                                        ",\"children\":[[\"voice\"," + U3 + "]]}]}");
  ASSERT_EQ(layout.nodes.size(), 2u);
  EXPECT_EQ(layout.nodes[0].type.text(), "Section");
  EXPECT_FALSE(layout.nodes[0].type.is_known());
  EXPECT_FALSE(layout.nodes[0].name);
  EXPECT_EQ(layout.nodes[1].type, LayoutNodeKind::section);
  EXPECT_EQ(layout.nodes[1].children.at(0).type, "voice");
}

TEST(ChannelRecords, EmojiTable) {
  const std::string head = "\"id\":" + U1 + ",\"server\":" + U2;
  check_cases<Emoji>({
      {"all five", "{" + head + R"(,"name":"e","url":"","serverName":"S"})", "ok"},
      {"url null", "{" + head + R"(,"name":"e","url":null,"serverName":"S"})",
       "invalid type: null, expected a string"},
      {"array of four", "[" + U1 + "," + U2 + R"(,"e","u"])", length_failure(4, "Emoji", 5)},
      {"array of five", "[" + U1 + "," + U2 + R"(,"e","u","S"])", "ok"},
  });
  check_cases<EmojiGone>({
      {"both", "{" + head + "}", "ok"},
      {"server only", "{\"server\":" + U2 + "}", "missing field `id`"},
      {"id only", "{\"id\":" + U1 + "}", "missing field `server`"},
      {"empty object", "{}", "missing field `id`"},
      {"empty array", "[]", length_failure(0, "EmojiGone", 2)},
      {"array of one", "[" + U1 + "]", length_failure(1, "EmojiGone", 2)},
      {"array of three", "[" + U1 + "," + U2 + "," + U3 + "]", "trailing characters",
       "invalid length 3, expected fewer elements in array"},
  });
  const auto gone = read_both<EmojiGone>("[" + U1 + "," + U2 + "]");
  EXPECT_EQ(gone.id, uuid(kId1));
  EXPECT_EQ(gone.server, uuid(kId2));
}

}  // namespace
}  // namespace tivak::core::line::testing
