#include <gtest/gtest.h>

#include "core/line/records/wisp_events.hpp"
#include "line/record_cases.hpp"

namespace tivak::core::line::testing {
namespace {

TEST(WispEventRecords, AsideCountsAndFormsTable) {
  const std::string head = "\"id\":" + U1 + ",\"channel\":" + U2 + ",\"author\":" + U3;
  check_cases<Aside>({
      {"required only", "{" + head + ",\"at\":0}", "ok"},
      {"no at", "{" + head + "}", "missing field `at`"},
      {"at negative", "{" + head + ",\"at\":-1}", "invalid value: integer `-1`, expected u64"},
      {"at a fraction", "{" + head + ",\"at\":1.5}",
       "invalid type: floating point `1.5`, expected u64"},
      {"at a time text", "{" + head + ",\"at\":\"2024-01-01T00:00:00Z\"}",
       R"(invalid type: string "2024-01-01T00:00:00Z", expected u64)"},
      {"optional parts null",
       "{" + head +
           R"(,"name":null,"avatar":null,"to":null,"text":null,"card":null,"form":null,"at":1})",
       "ok"},
      {"a broken form", "{" + head + ",\"form\":{\"title\":\"t\"},\"at\":1}",
       "missing field `action`"},
      {"array of nine", "[" + U1 + "," + U2 + "," + U3 + ",null,null,null,null,null,null]",
       length_failure(9, "Aside", 10)},
      {"array of ten", "[" + U1 + "," + U2 + "," + U3 + ",null,null,null,null,null,null,1]", "ok"},
  });
  check_cases<CardCounts>({
      {"empty counts", "{\"id\":" + U1 + ",\"channel\":" + U2 + ",\"counts\":{}}", "ok"},
      {"counts null", "{\"id\":" + U1 + ",\"channel\":" + U2 + ",\"counts\":null}",
       "invalid type: null, expected a map"},
      {"parentFollow skipped",
       "{\"id\":" + U1 + ",\"channel\":" + U2 + ",\"parentFollow\":" + U3 +
           R"(,"counts":{"yes":2,"no":1,"yes":3}})",
       "ok"},
      {"array of three", "[" + U1 + "," + U2 + ",null]", length_failure(3, "CardCounts", 4)},
  });
  const auto counts =
      read_both<CardCounts>("{\"id\":" + U1 + ",\"channel\":" + U2 + ",\"parentFollow\":" + U3 +
                            R"(,"counts":{"yes":2,"no":1,"yes":3}})");
  EXPECT_FALSE(counts.parent);
  EXPECT_EQ(counts.counts, (TallyCounts{{"yes", 3}, {"no", 1}}));
  check_cases<FormGone>({
      {"empty array", "[]", length_failure(0, "FormGone", 1)},
      {"empty object", "{}", "missing field `id`"},
      {"null", "null", "invalid type: null, expected struct FormGone"},
      {"id twice", "{\"id\":" + U1 + ",\"id\":" + U1 + "}", "duplicate field `id`", "ok"},
  });
}

TEST(WispEventRecords, GrantsTable) {
  check_cases<Grants>({
      {"only the server", "{\"server\":" + U1 + "}", "ok"},
      {"array of the server", "[" + U1 + "]", "ok"},
      {"empty array", "[]", length_failure(0, "Grants", 6)},
      {"hears null", "{\"server\":" + U1 + ",\"hears\":null}",
       "invalid type: null, expected a sequence"},
      {"channels null", "{\"server\":" + U1 + ",\"channels\":null}", "ok"},
      {"everywhere null", "{\"server\":" + U1 + ",\"everywhere\":null}",
       "invalid type: null, expected a boolean"},
      {"a word that is no string", "{\"server\":" + U1 + ",\"does\":[1]}",
       "invalid type: integer `1`, expected a string"},
  });
  const auto grants = read_both<Grants>(
      "{\"server\":" + U1 +
      R"(,"hears":["Shape","voice"],"permissions":["pinMessages","banMembers"],"channels":[]})");
  EXPECT_EQ(grants.hears.at(0).text(), "Shape");
  EXPECT_FALSE(grants.hears.at(0).is_known());
  EXPECT_EQ(grants.hears.at(1), HearsName::voice);
  EXPECT_FALSE(grants.permissions.at(0).is_known());
  EXPECT_EQ(grants.permissions.at(1), GrantPermissionName::ban_members);
  EXPECT_TRUE(grants.channels && grants.channels->empty());
  EXPECT_FALSE(read_both<Grants>("[" + U1 + "]").channels);
}

TEST(WispEventRecords, LiveCardsCommandsAndActsTable) {
  const std::string ids = "\"id\":" + U1 + ",\"channel\":" + U2;
  check_cases<CardLive>({
      {"id and channel", "{" + ids + "}", "ok"},
      {"card and patch null", "{" + ids + ",\"card\":null,\"patch\":null}", "ok"},
      {"patch an array", "{" + ids + ",\"patch\":[]}", "invalid type: sequence, expected a map"},
      {"patch value of no form", "{" + ids + R"(,"patch":{"k":5}})",
       "data did not match any variant of untagged enum CardPatchEntry"},
      {"array of one", "[" + U1 + "]", length_failure(1, "CardLive", 5)},
  });
  EXPECT_EQ(read_both<CardLive>("{" + ids + ",\"card\":null,\"patch\":null}"),
            read_both<CardLive>("{" + ids + "}"));
  const auto patched = read_both<CardLive>(
      "{" + ids + R"(,"patch":{"a":null,"b":{"key":"b","text":"x"},"a":{"text":"y"}}})");
  ASSERT_TRUE(patched.patch);
  ASSERT_EQ(patched.patch->size(), 2u);
  EXPECT_EQ((*patched.patch)[0].first, "a");
  EXPECT_TRUE((*patched.patch)[0].second.has_value());
  EXPECT_TRUE(read_both<CardLive>("{" + ids + ",\"patch\":{}}").patch->empty());

  check_cases<Commands>({
      {"at 0", "{\"server\":" + U1 + ",\"at\":0,\"x\":[1]}", "ok"},
      {"no at", "{\"server\":" + U1 + "}", "missing field `at`"},
      {"array of one", "[" + U1 + "]", length_failure(1, "Commands", 2)},
      {"at 5.0", "{\"server\":" + U1 + ",\"at\":5.0}",
       "invalid type: floating point `5.0`, expected u64"},
  });
  const std::string run =
      "\"server\":" + U1 + ",\"channel\":" + U2 + ",\"id\":" + U3 + ",\"user\":" + U1;
  check_cases<Command>({
      {"required only", "{" + run + ",\"command\":\"roll\",\"expires\":1}", "ok"},
      {"command null", "{" + run + ",\"command\":null,\"expires\":1}",
       "invalid type: null, expected a string"},
      {"option null", "{" + run + R"(,"command":"c","options":{"n":null},"expires":1})",
       "data did not match any variant of untagged enum OptionValue"},
      {"option true", "{" + run + R"(,"command":"c","options":{"n":true},"expires":1})",
       "data did not match any variant of untagged enum OptionValue"},
      {"options an array", "{" + run + R"(,"command":"c","options":[],"expires":1})",
       "invalid type: sequence, expected a map"},
      {"array of eight", "[" + U1 + "," + U2 + "," + U3 + "," + U1 + ",null,null,\"c\",null]",
       length_failure(8, "Command", 9)},
      {"array of nine", "[" + U1 + "," + U2 + "," + U3 + "," + U1 + ",null,null,\"c\",null,1]",
       "ok"},
  });
  EXPECT_TRUE(read_both<Command>("{" + run + R"(,"command":"c","options":{},"expires":1})")
                  .options->empty());
  EXPECT_FALSE(read_both<Command>("{" + run + R"(,"command":"c","expires":1})").options);

  const std::string act = "\"server\":" + U1 + ",\"channel\":" + U2 + ",\"message\":" + U3 +
                          ",\"id\":" + U1 + ",\"user\":" + U2 +
                          ",\"action\":\"vote\",\"expires\":9";
  check_cases<Act>({
      {"no kind", "{" + act + "}", "missing field `kind`"},
      {"kind null", "{" + act + ",\"kind\":null}", "invalid type: null, expected a string"},
      {"values an array", "{" + act + R"(,"kind":"form","values":[]})",
       "invalid type: sequence, expected a map"},
      {"values null", "{" + act + R"(,"kind":"form","values":null})", "ok"},
      {"a value of no form", "{" + act + R"(,"kind":"form","values":{"a":{}}})",
       "data did not match any variant of untagged enum FormValue"},
      {"array of twelve",
       "[" + U1 + "," + U2 + "," + U3 + "," + U1 + "," + U2 +
           ",null,null,\"press\",\"a\",null,null,null]",
       length_failure(12, "Act", 13)},
  });
  const auto vote =
      read_both<Act>("{" + act + R"(,"kind":"vote","values":{"a":"1","b":true,"a":2}})");
  EXPECT_EQ(vote.kind.text(), "vote");
  ASSERT_TRUE(vote.values);
  ASSERT_EQ(vote.values->size(), 2u);
  EXPECT_EQ((*vote.values)[0].first, "a");
  EXPECT_EQ((*vote.values)[0].second, FormValue(WispNumber{2}));
  EXPECT_EQ(read_both<Act>("{" + act + R"(,"kind":"Press"})").kind.text(), "Press");
  const auto bare = read_both<Act>("{" + act + R"(,"kind":"press","values":{}})");
  EXPECT_EQ(bare.kind, ActKindName::press);
  EXPECT_TRUE(bare.values && bare.values->empty());
  EXPECT_FALSE(bare.value || bare.on);
}

}  // namespace
}  // namespace tivak::core::line::testing
