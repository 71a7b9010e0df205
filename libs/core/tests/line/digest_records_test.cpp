#include <gtest/gtest.h>

#include "core/line/records/digest.hpp"
#include "core/line/records/preview.hpp"
#include "line/record_cases.hpp"

namespace tivak::core::line::testing {
namespace {

TEST(PreviewRecord, Table) {
  check_cases<Preview>({
      {"empty object", "{}", "ok"},
      {"empty array", "[]", "ok"},
      {"the author alone", "[" + U1 + "]", "ok"},
      {"array of six", "[" + U1 + ",null,null,null,null,1]", "trailing characters",
       "invalid length 6, expected fewer elements in array"},
      {"kind a number", R"({"kind":3})", "invalid type: integer `3`, expected a string"},
      {"fileCount at the top", R"({"fileCount":4294967295})", "ok"},
      {"fileCount above", R"({"fileCount":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {"fileCount negative", R"({"fileCount":-1})", "invalid value: integer `-1`, expected u32"},
      {"fileCount fraction", R"({"fileCount":2.5})",
       "invalid type: floating point `2.5`, expected u32"},
      {"unknown key", R"({"author":null,"x":[1,{"y":2}]})", "ok"},
      {"text twice", R"({"text":"a","text":"b"})", "duplicate field `text`", "ok"},
      {"a string", "\"p\"", R"(invalid type: string "p", expected struct Preview)"},
  });
  EXPECT_EQ(read_both<Preview>(R"({"kind":"joined"})").kind, MessageKind::joined);
  EXPECT_EQ(read_both<Preview>(R"({"kind":"Joined"})").kind->text(), "Joined");
  EXPECT_EQ(read_both<Preview>("[" + U1 + "]").author, uuid(kId1));
}

std::string entry(const std::string& more) {
  return "{\"channel\":" + U1 + ",\"authors\":[[" + U2 + ",3]]" + more + "}";
}

TEST(DigestRecords, Table) {
  const std::string server = "\"server\":" + U1;
  check_cases<Digest>({
      {"only the server", "{" + server + "}", "ok"},
      {"no server", "{}", "missing field `server`"},
      {"channels null", "{" + server + ",\"channels\":null}",
       "invalid type: null, expected a sequence"},
      {"presence null", "{" + server + ",\"presence\":null}", "invalid type: null, expected a map"},
      {"activity null", "{" + server + ",\"activity\":null}", "invalid type: null, expected a map"},
      {"empty channels", "{" + server + ",\"channels\":[]}", "ok"},
      {"entry without channel and authors", "{" + server + ",\"channels\":[{}]}",
       "missing field `channel`"},
      {"entry with no authors",
       "{" + server + ",\"channels\":[{\"channel\":" + U1 + ",\"authors\":[]}]}", "ok"},
      {"entry array of the channel", "{" + server + ",\"channels\":[[" + U1 + "]]}",
       length_failure(1, "DigestEntry", 5)},
      {"author count of one",
       "{" + server + ",\"channels\":[{\"channel\":" + U1 + ",\"authors\":[[" + U2 + "]]}]}",
       "invalid length 1, expected a tuple of size 2"},
      {"author count an object",
       "{" + server + ",\"channels\":[{\"channel\":" + U1 + ",\"authors\":[{}]}]}",
       "invalid type: map, expected a tuple of size 2"},
      {"author count of three",
       "{" + server + ",\"channels\":[{\"channel\":" + U1 + ",\"authors\":[[" + U2 + ",1,2]]}]}",
       "trailing characters", "invalid length 3, expected fewer elements in array"},
      {"count negative",
       "{" + server + ",\"channels\":[{\"channel\":" + U1 + ",\"authors\":[[" + U2 + ",-1]]}]}",
       "invalid value: integer `-1`, expected u32"},
      {"null previews and empty older preview",
       "{" + server + ",\"channels\":[" + entry(R"(,"at":null,"last":null,"prev":{})") + "]}",
       "ok"},
      {"presence key no UUID", "{" + server + R"(,"presence":{"me":"online"}})",
       "UUID parsing failed: invalid length: expected 32, 36, 38 or 45 characters, found 2"},
      {"presence value null", "{" + server + ",\"presence\":{" + U2 + ":null}}",
       "invalid type: null, expected a string"},
      {"activity value null", "{" + server + ",\"activity\":{" + U2 + ":null}}", "ok"},
      {"activity value an object", "{" + server + ",\"activity\":{" + U2 + ":{}}}",
       "invalid type: map, expected a string"},
      {"array of the server", "[" + U1 + "]", "ok"},
  });
  const auto digest = read_both<Digest>("{" + server + ",\"channels\":[" +
                                        entry(R"(,"last":null,"prev":{})") + "]}");
  ASSERT_EQ(digest.channels.size(), 1u);
  EXPECT_FALSE(digest.channels[0].last);
  ASSERT_TRUE(digest.channels[0].prev);
  EXPECT_EQ(*digest.channels[0].prev, Preview{});
  EXPECT_EQ(digest.channels[0].authors.at(0), (AuthorCount{uuid(kId2), 3}));
}

TEST(DigestRecords, UserMapsKeepTheFirstPlaceAndTheLaterValue) {
  std::string upper(kId2);
  for (auto& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto members =
      read_both<Members>("{\"server\":" + U1 + ",\"presence\":{" + U2 + ":\"away\"," + U3 +
                         ":\"busy\",\"" + upper + "\":\"dnd\"},\"activity\":{" + U3 + ":null}}");
  ASSERT_EQ(members.presence.size(), 2u);
  EXPECT_EQ(members.presence[0].first, uuid(kId2));
  EXPECT_EQ(members.presence[0].second, PresenceWord::dnd);
  EXPECT_EQ(members.presence[1].second.text(), "busy");
  ASSERT_EQ(members.activity.size(), 1u);
  EXPECT_FALSE(members.activity[0].second);
}

TEST(DigestRecords, MembersTable) {
  check_cases<Members>({
      {"only the server", "{\"server\":" + U1 + "}", "ok"},
      {"array of the server", "[" + U1 + "]", "ok"},
      {"no server", "{}", "missing field `server`"},
      {"empty array", "[]", length_failure(0, "Members", 3)},
      {"null", "null", "invalid type: null, expected struct Members"},
      {"presence an array", "{\"server\":" + U1 + ",\"presence\":[]}",
       "invalid type: sequence, expected a map"},
      {"presence value 1", "{\"server\":" + U1 + ",\"presence\":{" + U2 + ":1}}",
       "invalid type: integer `1`, expected a string"},
      {"activity value 1", "{\"server\":" + U1 + ",\"activity\":{" + U2 + ":1}}",
       "invalid type: integer `1`, expected a string"},
      {"presence twice, second malformed", "{\"server\":" + U1 + ",\"presence\":{},\"presence\":[}",
       "duplicate field `presence`", "-"},
      {"unknown key with a malformed value", "{\"server\":" + U1 + ",\"x\":[1,}", "expected value",
       "-"},
  });
}

}  // namespace
}  // namespace tivak::core::line::testing
