#include <gtest/gtest.h>

#include "core/line/records/dms.hpp"
#include "core/line/records/invites.hpp"
#include "core/line/records/people.hpp"
#include "line/record_cases.hpp"

namespace tivak::core::line::testing {
namespace {

TEST(PeopleRecords, PersonAndPresenceTable) {
  check_cases<Person>({
      {"only the user", "[" + U1 + "]", "ok"},
      {"flags at the top", "{\"user\":" + U1 + ",\"flags\":4294967295}", "ok"},
      {"flags above", "{\"user\":" + U1 + ",\"flags\":4294967296}",
       "invalid value: integer `4294967296`, expected u32"},
      {"flags null", "{\"user\":" + U1 + ",\"flags\":null}", "ok"},
      {"user null", "{\"user\":null}", "invalid type: null, expected a formatted UUID string"},
      {"name a number", "{\"user\":" + U1 + ",\"name\":5}",
       "invalid type: integer `5`, expected a string"},
  });
  check_cases<Presence>({
      {"only the user", "{\"user\":" + U1 + "}", "ok"},
      {"presence as a number", "{\"user\":" + U1 + ",\"presence\":3}",
       "invalid type: integer `3`, expected a string"},
      {"activity an object", "{\"user\":" + U1 + ",\"activity\":{}}",
       "invalid type: map, expected a string"},
      {"array of four", "[" + U1 + ",null,null,null]", "trailing characters",
       "invalid length 4, expected fewer elements in array"},
  });
  EXPECT_EQ(read_both<Person>("{\"user\":" + U1 + ",\"name\":\"\"}").name, "");
}

TEST(PeopleRecords, PresenceActivityKeepsThreeStates) {
  const auto missing = read_both<Presence>("{\"user\":" + U1 + "}");
  EXPECT_FALSE(missing.presence);
  EXPECT_FALSE(missing.activity);  // unchanged
  const auto cleared = read_both<Presence>("{\"user\":" + U1 + ",\"activity\":null}");
  ASSERT_TRUE(cleared.activity);
  EXPECT_FALSE(*cleared.activity);
  const auto text =
      read_both<Presence>("{\"user\":" + U1 + R"(,"activity":"{\"kind\":\"game\"}"})");
  EXPECT_EQ(text.activity, std::optional<std::string>(R"({"kind":"game"})"));
  EXPECT_EQ(read_both<Presence>("[" + U1 + "]"), missing);
  EXPECT_EQ(read_both<Presence>("[" + U1 + ",null,null]"), cleared);

  const auto word = [](std::string_view w) {
    return *read_both<Presence>("{\"user\":" + U1 + R"(,"presence":")" + std::string(w) + "\"}")
                .presence;
  };
  EXPECT_EQ(word("offline"), PresenceWord::offline);
  EXPECT_EQ(word("invisible").text(), "invisible");
  EXPECT_FALSE(word("Online").is_known());
}

TEST(PeopleRecords, FriendAndBlockTable) {
  check_cases<Friend>({
      {"user alone in an array", "[" + U1 + "]", length_failure(1, "Friend", 11)},
      {"user and request", "[" + U1 + ",\"request\"]", "ok"},
      {"neither user nor why", "{}", "missing field `user`"},
      {"why null", "{\"user\":" + U1 + ",\"why\":null}", "invalid type: null, expected a string"},
      {"activity null", "{\"user\":" + U1 + R"(,"why":"added","activity":null})", "ok"},
  });
  EXPECT_EQ(read_both<Friend>("{\"user\":" + U1 + R"(,"why":"added","activity":null})"),
            read_both<Friend>("{\"user\":" + U1 + R"(,"why":"added"})"));
  const auto blocked =
      read_both<Friend>("{\"user\":" + U1 + R"(,"why":"blocked","presence":"offline"})");
  EXPECT_EQ(blocked.why.text(), "blocked");
  EXPECT_FALSE(blocked.presence->is_known());  // a roster word has no offline

  check_cases<Block>({
      {"only the user", "{\"user\":" + U1 + "}", "ok"},
      {"on null", "{\"user\":" + U1 + ",\"on\":null}", "invalid type: null, expected a boolean"},
      {"on as 1", "{\"user\":" + U1 + ",\"on\":1}",
       "invalid type: integer `1`, expected a boolean"},
      {"User with a capital", "{\"User\":" + U1 + "}", "missing field `user`"},
      {"array with at", "[" + U1 + ",true,null,null,null,5]", "ok"},
      {"array with on null", "[" + U1 + ",null]", "invalid type: null, expected a boolean"},
      {"empty array", "[]", length_failure(0, "Block", 6)},
      {"array of seven", "[" + U1 + ",true,null,null,null,5,1]", "trailing characters",
       "invalid length 7, expected fewer elements in array"},
      {"a string", "\"b\"", R"(invalid type: string "b", expected struct Block)"},
  });
  const auto block = read_both<Block>("[" + U1 + ",true,null,null,null,5]");
  EXPECT_TRUE(block.on);
  EXPECT_EQ(block.at, 5u);
}

TEST(PeopleRecords, InviteTable) {
  const std::string head = "\"channel\":" + U1 + ",\"invitee\":" + U2 + ",\"inviter\":" + U3;
  check_cases<Invite>({
      {"the four required", "{" + head + ",\"expires\":0}", "ok"},
      {"no expires", "{" + head + "}", "missing field `expires`"},
      {"peers null", "{" + head + ",\"expires\":1,\"peers\":null}",
       "invalid type: null, expected a sequence"},
      {"peer without user", "{" + head + ",\"expires\":1,\"peers\":[{\"name\":\"a\"}]}",
       "missing field `user`"},
      {"peer of the UUID alone", "{" + head + ",\"expires\":1,\"peers\":[[" + U1 + "]]}", "ok"},
      {"array of four", "[" + U1 + "," + U2 + "," + U3 + ",1]", "ok"},
      {"array of three", "[" + U1 + "," + U2 + "," + U3 + "]", length_failure(3, "Invite", 12)},
  });
  check_cases<InviteGone>({
      {"declined", "[" + U1 + "," + U2 + ",\"declined\"]", "ok"},
      {"why null", "[" + U1 + "," + U2 + ",null]", "invalid type: null, expected a string"},
  });
  EXPECT_EQ(read_both<InviteGone>("[" + U1 + "," + U2 + ",\"expired\"]").why.text(), "expired");
  EXPECT_EQ(read_both<InviteGone>("[" + U1 + "," + U2 + ",\"declined\"]").why,
            InviteOutcome::declined);
}

TEST(PeopleRecords, DmTable) {
  check_cases<Dm>({
      {"only the channel", "{\"channel\":" + U1 + "}", "ok"},
      {"kind null", "{\"channel\":" + U1 + ",\"kind\":null}", "ok"},
      {"kind a number", "{\"channel\":" + U1 + ",\"kind\":5}",
       "invalid type: integer `5`, expected a string"},
      {"members null", "{\"channel\":" + U1 + ",\"members\":null}",
       "invalid type: null, expected a sequence"},
      {"new null", "{\"channel\":" + U1 + ",\"new\":null}",
       "invalid type: null, expected a boolean"},
      {"at bounds", "{\"channel\":" + U1 + ",\"at\":18446744073709551615}", "ok"},
      {"at exponent", "{\"channel\":" + U1 + ",\"at\":1e3}",
       "invalid type: floating point `1000.0`, expected u64"},
      {"member with banner and status",
       "{\"channel\":" + U1 + ",\"members\":[{\"user\":" + U2 +
           R"(,"banner":"b","status":"s","presence":"offline"}]})",
       "ok"},
      {"other flags above",
       "{\"channel\":" + U1 + ",\"other\":{\"user\":" + U2 + ",\"flags\":4294967296}}",
       "invalid value: integer `4294967296`, expected u32"},
      {"channel twice, second malformed", "{\"channel\":" + U1 + ",\"channel\":nope}",
       "duplicate field `channel`", "-"},
      {"empty array", "[]", length_failure(0, "Dm", 7)},
      {"array of eight", "[" + U1 + ",null,null,null,null,[],false,1]", "trailing characters", "-"},
      {"a number", "3", "invalid type: integer `3`, expected struct Dm"},
      {"empty member array", "{\"channel\":" + U1 + ",\"members\":[[]]}",
       length_failure(0, "DmMember", 6)},
      {"empty other array", "{\"channel\":" + U1 + ",\"other\":[]}",
       length_failure(0, "DmOther", 10)},
  });
  check_cases<DmGone>({{"empty array", "[]", length_failure(0, "DmGone", 1)}});
  const auto dm = read_both<Dm>("{\"channel\":" + U1 + R"(,"kind":"Group"})");
  EXPECT_EQ(dm.kind->text(), "Group");
  EXPECT_FALSE(dm.kind->is_known());
}

}  // namespace
}  // namespace tivak::core::line::testing
