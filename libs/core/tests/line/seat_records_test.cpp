#include <gtest/gtest.h>

#include "core/line/records/moves.hpp"
#include "core/line/records/seats.hpp"
#include "line/record_cases.hpp"

namespace tivak::core::line::testing {
namespace {

const std::string kSeatTail = R"("region":"eu","endpoint":"wss://n1","token":"t","cause":"joined")";
std::string seat(const std::string& more) {
  return "{\"channel\":" + U1 + "," + kSeatTail + more + "}";
}

TEST(SeatRecords, PlacementTable) {
  check_cases<Seat>({
      {"no peers, no mover", seat(""), "ok"},
      {"movedBy null", seat(",\"movedBy\":null"), "ok"},
      {"movedBy no UUID", seat(",\"movedBy\":\"x\""),
       "UUID parsing failed: invalid length: expected 32, 36, 38 or 45 characters, found 1"},
      {"cause null",
       "{\"channel\":" + U1 + R"(,"region":"eu","endpoint":"e","token":"t","cause":null})",
       "invalid type: null, expected a string"},
      {"peers null", seat(",\"peers\":null"), "invalid type: null, expected a sequence"},
      {"array of six", "[" + U1 + R"(,[],"eu","e","t","moved"])", "ok"},
      {"array of five", "[" + U1 + R"(,[],"eu","e","t"])", length_failure(5, "Seat", 7)},
      {"array of one", "[" + U1 + "]", length_failure(2, "Seat", 7)},
      {"peer holding only the user", seat(",\"peers\":[{\"user\":" + U2 + "}]"), "ok"},
      {"peer array of three", seat(",\"peers\":[[" + U2 + ",null,\"a.png\"]]"), "ok"},
      {"peer muted as a string", seat(",\"peers\":[{\"user\":" + U2 + ",\"muted\":\"true\"}]"),
       R"(invalid type: string "true", expected a boolean)"},
      {"peer empty array", seat(",\"peers\":[[]]"), length_failure(0, "SeatPeer", 7)},
      {"peer as a number", seat(",\"peers\":[3]"),
       "invalid type: integer `3`, expected struct SeatPeer"},
  });
}

TEST(SeatRecords, CausesAreOpenWords) {
  const auto read_cause = [](std::string_view word) {
    return read_both<Seat>("{\"channel\":" + U1 +
                           R"(,"region":"eu","endpoint":"e","token":"t","cause":")" +
                           std::string(word) + "\"}")
        .cause;
  };
  EXPECT_EQ(read_cause("resume"), SeatCause::resume);
  EXPECT_FALSE(read_cause("kicked").is_known());
  EXPECT_EQ(read_cause("kicked").text(), "kicked");
  EXPECT_EQ(read_cause("Moved").text(), "Moved");
  EXPECT_EQ(read_cause("").text(), "");

  const auto peer = read_both<Seat>(seat(",\"peers\":[[" + U2 + ",null,\"a.png\"]]")).peers.at(0);
  EXPECT_FALSE(peer.name);
  EXPECT_EQ(peer.avatar, "a.png");
  EXPECT_FALSE(peer.sharing || peer.muted || peer.deafened || peer.camera);
}

TEST(SeatRecords, RosterTable) {
  const std::string both = "\"channel\":" + U1 + ",\"user\":" + U2;
  check_cases<RosterSeat>({
      {"channel and user", "{" + both + "}", "ok"},
      {"since bounds", "{" + both + ",\"since\":18446744073709551615}", "ok"},
      {"since null", "{" + both + ",\"since\":null}", "ok"},
      {"since negative", "{" + both + ",\"since\":-1}",
       "invalid value: integer `-1`, expected u64"},
      {"since fraction", "{" + both + ",\"since\":1.5}",
       "invalid type: floating point `1.5`, expected u64"},
      {"sharing null", "{" + both + ",\"sharing\":null}", "invalid type: null, expected a boolean"},
      {"array of three", "[null," + U1 + "," + U2 + "]", "ok"},
      {"array of two", "[null," + U1 + "]", length_failure(2, "Seat", 8)},
      {"empty array", "[]", length_failure(1, "Seat", 8)},
      {"a string", "\"x\"", R"(invalid type: string "x", expected struct Seat)"},
  });
  check_cases<SeatGone>({
      {"channel and user", "{" + both + "}", "ok"},
      {"neither", "{}", "missing field `channel`"},
      {"array of three", "[null," + U1 + "," + U2 + "]", "ok"},
      {"empty array", "[]", length_failure(1, "SeatGone", 4)},
      {"two ids read as server and channel", "[" + U1 + "," + U2 + "]",
       length_failure(2, "SeatGone", 4)},
  });
  check_cases<SeatSource>({
      {"without on", "{" + both + ",\"source\":\"camera\"}", "ok"},
      {"source null", "{" + both + ",\"source\":null}", "invalid type: null, expected a string"},
      {"no source", "{" + both + "}", "missing field `source`"},
      {"array of three", "[null," + U1 + "," + U2 + "]", length_failure(3, "SeatSource", 5)},
  });
  const auto source = read_both<SeatSource>("{" + both + ",\"source\":\"Screen\"}");
  EXPECT_EQ(source.source.text(), "Screen");
  EXPECT_FALSE(source.source.is_known());
  EXPECT_FALSE(source.on);
}

TEST(MoveRecords, Table) {
  check_cases<VoiceMoved>({
      {"object", "{\"client\":\"c1\",\"seat\":" + seat("") + "}", "ok"},
      {"array of a text alone", "[\"c1\"]", length_failure(1, "VoiceMoved", 2)},
      {"broken seat fails the move", "{\"client\":\"c1\",\"seat\":{\"channel\":" + U1 + "}}",
       "missing field `region`"},
  });
  check_cases<VoiceOut>({
      {"empty object", "{}", "ok"},
      {"empty array", "[]", "ok"},
      {"channel null", "{\"channel\":null}", "ok"},
      {"a number", "5", "invalid type: integer `5`, expected struct VoiceOut"},
  });
  check_cases<CallMoved>({
      {"both", "{\"from\":" + U1 + ",\"to\":" + U2 + "}", "ok"},
      {"no to", "{\"from\":" + U1 + "}", "missing field `to`"},
  });
  check_cases<Update>({
      {"empty version", R"({"version":""})", "ok"},
      {"no version", "{}", "missing field `version`"},
      {"empty array", "[]", length_failure(0, "Update", 1)},
  });
}

}  // namespace
}  // namespace tivak::core::line::testing
