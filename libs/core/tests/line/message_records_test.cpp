#include <gtest/gtest.h>

#include "core/line/records/messages.hpp"
#include "line/record_cases.hpp"

namespace tivak::core::line::testing {
namespace {

const std::string kMessageHead =
    "\"id\":" + U1 + ",\"channel\":" + U2 + ",\"author\":" + U3 + ",\"at\":5";
std::string message(const std::string& more) {
  return "{" + kMessageHead + more + "}";
}

TEST(MessageRecords, MessageTable) {
  check_cases<Message>({
      {"the four required", message(""), "ok"},
      {"no at", "{\"id\":" + U1 + ",\"channel\":" + U2 + ",\"author\":" + U3 + "}",
       "missing field `at`"},
      {"no author and no at", "{\"id\":" + U1 + ",\"channel\":" + U2 + "}",
       "missing field `author`"},
      {"files null", message(",\"files\":null"), "invalid type: null, expected a sequence"},
      {"files empty", message(",\"files\":[]"), "ok"},
      {"kind a number", message(",\"kind\":3"), "invalid type: integer `3`, expected a string"},
      {"kind null", message(",\"kind\":null"), "ok"},
      {"nested nulls", message(R"(,"reply":null,"call":null,"card":null,"run":null)"), "ok"},
      {"at with an exponent",
       "{\"id\":" + U1 + ",\"channel\":" + U2 + ",\"author\":" + U3 + ",\"at\":1.5e15}",
       "invalid type: floating point `1500000000000000.0`, expected u64"},
      {"at negative", "{\"id\":" + U1 + ",\"channel\":" + U2 + ",\"author\":" + U3 + ",\"at\":-1}",
       "invalid value: integer `-1`, expected u64"},
      {"at a string",
       "{\"id\":" + U1 + ",\"channel\":" + U2 + ",\"author\":" + U3 + ",\"at\":\"5\"}",
       R"(invalid type: string "5", expected u64)"},
      {"at at the top",
       "{\"id\":" + U1 + ",\"channel\":" + U2 + ",\"author\":" + U3 +
           ",\"at\":18446744073709551615}",
       "ok"},
      {"nine elements", "[null," + U1 + "," + U2 + ",null," + U3 + ",null,null,null,9]", "ok"},
      {"reply a number", message(",\"reply\":1"),
       "invalid type: integer `1`, expected struct Reply"},
      {"card a string", message(",\"card\":\"c\""),
       R"(invalid type: string "c", expected struct Card)"},
      {"card without blocks", message(",\"card\":{\"color\":\"red\"}"), "missing field `blocks`"},
      {"card blocks null", message(",\"card\":{\"blocks\":null}"),
       "invalid type: null, expected a sequence"},
      {"card of colour alone", message(",\"card\":[\"red\"]"), length_failure(1, "Card", 2)},
      {"card of null and no blocks", message(",\"card\":[null,[]]"), "ok"},
      {"run of two ids", message(",\"run\":[" + U1 + "," + U2 + "]"), "ok"},
      {"run of one", message(",\"run\":[" + U1 + "]"), length_failure(1, "Run", 4)},
      {"run without id and user", message(",\"run\":{}"), "missing field `id`"},
      {"a file inside the reply breaks",
       message(",\"reply\":{\"id\":" + U1 + ",\"files\":[[" + U2 + "]]}"),
       length_failure(1, "File", 8)},
  });
  const auto plain = read_both<Message>(message(""));
  EXPECT_FALSE(plain.server || plain.parent || plain.name || plain.avatar || plain.text ||
               plain.edited || plain.reply || plain.kind || plain.call || plain.imported ||
               plain.card || plain.run);
  EXPECT_TRUE(plain.files.empty());
  EXPECT_EQ(read_both<Message>("[null," + U1 + "," + U2 + ",null," + U3 + ",null,null,null,5]"),
            plain);
  EXPECT_EQ(read_both<Message>(message(R"(,"kind":"joined")")).kind, MessageKind::joined);
  EXPECT_EQ(read_both<Message>(message(R"(,"kind":"system")")).kind->text(), "system");
  const auto card = read_both<Message>(message(",\"card\":[null,[]]")).card;
  ASSERT_TRUE(card);
  EXPECT_FALSE(card->color);
  EXPECT_TRUE(card->blocks.empty());
  const auto run = read_both<Message>(message(",\"run\":[" + U1 + "," + U2 + ",null,\"\"]")).run;
  EXPECT_FALSE(run->name);
  EXPECT_EQ(run->command, "");
}

TEST(MessageRecords, AttachmentsTable) {
  check_cases<Reply>({
      {"the id alone", "[" + U1 + "]", "ok"},
      {"files null", "{\"id\":" + U1 + ",\"files\":null}",
       "invalid type: null, expected a sequence"},
      {"no id", "{}", "missing field `id`"},
      {"an extra key", "{\"id\":" + U1 + ",\"edited\":1}", "ok"},
  });
  check_cases<File>({
      {"id and address", "[" + U1 + ",\"https://f\"]", "ok"},
      {"id alone", "[" + U1 + "]", length_failure(1, "File", 8)},
      {"mb an integer", "{\"id\":" + U1 + R"(,"url":"u","mb":3})", "ok"},
      {"mb negative", "{\"id\":" + U1 + R"(,"url":"u","mb":-1})", "ok"},
      {"mb as digits", "{\"id\":" + U1 + R"(,"url":"u","mb":"3"})",
       R"(invalid type: string "3", expected f64)"},
      {"w a fraction", "{\"id\":" + U1 + R"(,"url":"u","w":1.5})",
       "invalid type: floating point `1.5`, expected u32"},
      {"w at the top", "{\"id\":" + U1 + R"(,"url":"u","w":4294967295})", "ok"},
      {"w above", "{\"id\":" + U1 + R"(,"url":"u","w":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {"url null", "{\"id\":" + U1 + R"(,"url":null})", "invalid type: null, expected a string"},
      {"W and H in capitals", "{\"id\":" + U1 + R"(,"url":"u","W":1,"H":2})", "ok"},
      {"a number", "2", "invalid type: integer `2`, expected struct File"},
  });
  EXPECT_EQ(read_both<File>("{\"id\":" + U1 + R"(,"url":"u","mb":3})").mb, 3.0);
  EXPECT_EQ(read_both<File>("{\"id\":" + U1 + R"(,"url":"u","mb":2.75})").mb, 2.75);
  EXPECT_FALSE(read_both<File>("{\"id\":" + U1 + R"(,"url":"u","W":1,"H":2})").w);

  check_cases<CallInfo>({
      {"state and caller", "[\"ended\"," + U1 + "]", "ok"},
      {"state alone", "[\"ended\"]", length_failure(1, "CallInfo", 3)},
      {"state null", "{\"state\":null,\"caller\":" + U1 + "}",
       "invalid type: null, expected a string"},
      {"state a number", "{\"state\":3,\"caller\":" + U1 + "}",
       "invalid type: integer `3`, expected a string"},
      {"seconds negative", "{\"state\":\"ended\",\"caller\":" + U1 + ",\"seconds\":-1}",
       "invalid value: integer `-1`, expected u32"},
      {"a boolean", "true", "invalid type: boolean `true`, expected struct CallInfo"},
  });
  EXPECT_EQ(read_both<CallInfo>("[\"Ended\"," + U1 + "]").state.text(), "Ended");
  EXPECT_EQ(read_both<CallInfo>("[\"missed\"," + U1 + "]").state, CallState::missed);
}

TEST(MessageRecords, EmbedsTable) {
  check_cases<MessageEmbeds>({
      {"no embeds", "{\"id\":" + U1 + ",\"channel\":" + U2 + "}", "ok"},
      {"embeds null", "{\"id\":" + U1 + ",\"channel\":" + U2 + ",\"embeds\":null}",
       "invalid type: null, expected a sequence"},
      {"embeds an object", "{\"id\":" + U1 + ",\"channel\":" + U2 + ",\"embeds\":{}}",
       "invalid type: map, expected a sequence"},
      {"the third embed lacks its host",
       "[" + U1 + "," + U2 + R"(,null,[["a","h"],["b","h"],{"url":"c"}]])", "missing field `host`"},
  });
  const std::string base = "{\"url\":\"https://x\",\"host\":\"x\"";
  check_cases<Embed>({
      {"url and host", base + "}", "ok"},
      {"no host", R"({"url":"u"})", "missing field `host`"},
      {"neither", "{}", "missing field `url`"},
      {"kind 3", base + ",\"kind\":3}", "invalid type: integer `3`, expected a string"},
      {"video null", base + ",\"video\":null}", "ok"},
      {"video without url", base + ",\"video\":{\"type\":\"video/mp4\"}}", "missing field `url`"},
      {"video empty", base + ",\"video\":{}}", "missing field `url`"},
      {"video without type", base + ",\"video\":{\"url\":\"v\"}}", "missing field `type`"},
      {"video of one", base + ",\"video\":[\"v\"]}", length_failure(1, "EmbedVideo", 4)},
      {"video of two", base + ",\"video\":[\"v\",\"video/webm\"]}", "ok"},
      {"video url null", base + ",\"video\":{\"url\":null,\"type\":\"t\"}}",
       "invalid type: null, expected a string"},
      {"video w null, h at the top",
       base + ",\"video\":{\"url\":\"v\",\"type\":\"t\",\"w\":null,\"h\":4294967295}}", "ok"},
      {"video w negative", base + ",\"video\":{\"url\":\"v\",\"type\":\"t\",\"w\":-1}}",
       "invalid value: integer `-1`, expected u32"},
      {"video a string", base + ",\"video\":\"v\"}",
       R"(invalid type: string "v", expected struct EmbedVideo)"},
      {"array of two", R"(["u","h"])", "ok"},
      {"array of one", R"(["u"])", length_failure(1, "Embed", 12)},
      {"array of thirteen", R"(["u","h",null,null,null,null,null,null,null,null,null,null,1])",
       "trailing characters", "invalid length 13, expected fewer elements in array"},
  });
  EXPECT_EQ(read_both<Embed>(base + ",\"kind\":\"image\"}").kind, EmbedKind::image);
  EXPECT_EQ(read_both<Embed>(base + ",\"kind\":\"gif\"}").kind->text(), "gif");
}

TEST(MessageRecords, EventsTable) {
  const std::string ids = "\"id\":" + U1 + ",\"channel\":" + U2;
  check_cases<MessageEdit>({
      {"id and channel", "{" + ids + "}", "ok"},
      {"files null", "{" + ids + ",\"files\":null}", "invalid type: null, expected a sequence"},
      {"card null", "{" + ids + ",\"card\":null}", "ok"},
      {"no channel", "{\"id\":" + U1 + "}", "missing field `channel`"},
      {"empty array", "[]", length_failure(1, "MessageEdit", 10)},
  });
  check_cases<MessageGone>({
      {"id and channel", "{" + ids + "}", "ok"},
      {"parentFollow is no parent", "{" + ids + ",\"parentFollow\":" + U3 + "}", "ok"},
      {"empty array", "[]", length_failure(1, "MessageGone", 4)},
      {"null and two ids", "[null," + U1 + "," + U2 + "]", "ok"},
  });
  EXPECT_FALSE(read_both<MessageGone>("{" + ids + ",\"parentFollow\":" + U3 + "}").parent);
  check_cases<MessagePin>({
      {"pinned absent", "{" + ids + "}", "ok"},
      {"pinned 0", "{" + ids + ",\"pinned\":0}", "ok"},
  });
  EXPECT_EQ(read_both<MessagePin>("{" + ids + ",\"pinned\":0}").pinned, 0u);
  const std::string reaction = "\"message\":" + U1 + ",\"channel\":" + U2 + ",\"user\":" + U3;
  check_cases<Reaction>({
      {"without on", "{" + reaction + ",\"emoji\":\"+1\"}", "ok"},
      {"on 1", "{" + reaction + ",\"emoji\":\"+1\",\"on\":1}",
       "invalid type: integer `1`, expected a boolean"},
      {"on null", "{" + reaction + ",\"emoji\":\"+1\",\"on\":null}",
       "invalid type: null, expected a boolean"},
      {"emoji null", "{" + reaction + ",\"emoji\":null,\"name\":null}",
       "invalid type: null, expected a string"},
      {"array of six", "[null," + U1 + "," + U2 + ",null,\"+1\"," + U3 + "]", "ok"},
      {"array of five", "[null," + U1 + "," + U2 + ",null,\"+1\"]",
       length_failure(5, "Reaction", 8)},
      {"none of the four", "{}", "missing field `message`"},
  });
  check_cases<Typing>({
      {"empty object", "{}", "missing field `channel`"},
      {"array of one", "[" + U1 + "]", length_failure(1, "Typing", 2)},
  });
  check_cases<Read>({
      {"at a fraction", "{\"channel\":" + U1 + ",\"at\":1.5}",
       "invalid type: floating point `1.5`, expected u64"},
      {"at negative", "{\"channel\":" + U1 + ",\"at\":-1}",
       "invalid value: integer `-1`, expected u64"},
  });
}

}  // namespace
}  // namespace tivak::core::line::testing
