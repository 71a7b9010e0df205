#include <gtest/gtest.h>

#include <string>

#include "record_fixtures.hpp"

namespace tivak::base::json::testing {
namespace {

constexpr const char* kCh = "0b6f8a5e-3c1d-4e2f-9a7b-1c2d3e4f5a6b";
constexpr const char* kUser = "1f2e3d4c-5b6a-4978-8695-a4b3c2d1e0f9";

// Reads through both roads: from text, and from the value our parser makes of the same text.
template <class T>
Result<T> by_text(const std::string& text) {
  return from_text<T>(text);
}
template <class T>
Result<T> by_value(const std::string& text) {
  auto value = parse(text);
  if (!value) return std::unexpected(value.error());
  return from_value<T>(std::move(*value));
}

std::string outcome(const auto& result) { return result ? "ok" : result.error().message; }

struct Case {
  const char* name;
  std::string text;
  std::string from_text;   // "ok" or the failure message without its position
  std::string from_value;  // the same, read from the parsed value; "same" repeats from_text
};

std::string seat(const std::string& inner) { return "{" + inner + "}"; }
const std::string kSeatTail =
    R"("region":"eu","endpoint":"wss://n1","token":"t","cause":"joined")";

TEST(RecordReading, SeatRulesThroughBothRoads) {
  const std::string ch = std::string("\"") + kCh + "\"";
  const std::string user = std::string("\"") + kUser + "\"";
  const std::vector<Case> cases = {
      {"object form reads", seat("\"channel\":" + ch + "," + kSeatTail), "ok", "same"},
      {"members in any order", seat(kSeatTail + ",\"channel\":" + ch), "ok", "same"},
      {"key with a capital letter names no field", seat("\"Channel\":" + ch + "," + kSeatTail),
       "missing field `channel`", "same"},
      {"unknown key with nested value, twice",
       seat("\"x\":{\"a\":[1,{\"b\":[[]]}]},\"x\":3,\"channel\":" + ch + "," + kSeatTail), "ok",
       "same"},
      {"duplicate field from text only",
       seat("\"channel\":" + ch + "," + kSeatTail + ",\"region\":\"us\""),
       "duplicate field `region`", "ok"},
      {"duplicate after null", seat("\"movedBy\":null,\"movedBy\":null,\"channel\":" + ch + "," + kSeatTail),
       "duplicate field `movedBy`", "ok"},
      {"first missing required is named", seat(R"("endpoint":"e","token":"t","cause":"joined")"),
       "missing field `channel`", "same"},
      {"array holding only the channel", "[" + ch + "]",
       "invalid length 2, expected struct Seat with 7 elements", "same"},
      {"empty array", "[]", "invalid length 0, expected struct Seat with 7 elements", "same"},
      {"array of six reads", "[" + ch + R"(,[],"eu","e","t","moved"])", "ok", "same"},
      {"array of five", "[" + ch + R"(,[],"eu","e","t"])",
       "invalid length 5, expected struct Seat with 7 elements", "same"},
      {"array of eight", "[" + ch + R"(,[],"eu","e","t","moved",null,1])", "trailing characters",
       "invalid length 8, expected fewer elements in array"},
      {"array with a trailing comma", "[" + ch + R"(,[],"eu","e","t","moved",null,])",
       "trailing comma", "-"},
      {"a string where the record stands", R"("seat")",
       R"(invalid type: string "seat", expected struct Seat)", "same"},
      {"peers null", seat("\"peers\":null,\"channel\":" + ch + "," + kSeatTail),
       "invalid type: null, expected a sequence", "same"},
      {"cause null", seat(R"("channel":)" + ch + R"(,"region":"eu","endpoint":"e","token":"t","cause":null)"),
       "invalid type: null, expected a string", "same"},
      {"number where a string stands", seat("\"channel\":" + ch + R"(,"region":5,"endpoint":"e","token":"t","cause":"x")"),
       "invalid type: integer `5`, expected a string", "same"},
      {"movedBy no UUID", seat("\"movedBy\":\"nope\",\"channel\":" + ch + "," + kSeatTail),
       "UUID parsing failed: invalid length: expected 32, 36, 38 or 45 characters, found 4", "same"},
      {"UUID with a space before it", seat("\"channel\":\" " + std::string(kCh).substr(1) + "\"," + kSeatTail),
       "UUID parsing failed: invalid character: expected [0-9a-fA-F-], found ` ` at 1", "same"},
      {"peer muted null", seat("\"peers\":[{\"user\":" + user + ",\"muted\":null}],\"channel\":" + ch + "," + kSeatTail),
       "invalid type: null, expected a boolean", "same"},
      {"peer muted as string", seat("\"peers\":[{\"user\":" + user + ",\"muted\":\"true\"}],\"channel\":" + ch + "," + kSeatTail),
       R"(invalid type: string "true", expected a boolean)", "same"},
      {"one broken peer fails the list", seat("\"peers\":[[" + user + "],[]],\"channel\":" + ch + "," + kSeatTail),
       "invalid length 0, expected struct SeatPeer with 7 elements", "same"},
      {"peer that is no record", seat("\"peers\":[true],\"channel\":" + ch + "," + kSeatTail),
       "invalid type: boolean `true`, expected struct SeatPeer", "same"},
      {"empty text accepted", seat("\"channel\":" + ch + R"(,"region":"","endpoint":"","token":"","cause":"")"),
       "ok", "same"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto text = by_text<Seat>(c.text);
    EXPECT_EQ(outcome(text), c.from_text);
    if (!text) {
      EXPECT_TRUE(text.error().has_position());
    }
    if (c.from_value == "-") continue;
    const auto value = by_value<Seat>(c.text);
    EXPECT_EQ(outcome(value), c.from_value == "same" ? c.from_text : c.from_value);
    if (!value && c.from_value != "-") {
      EXPECT_FALSE(value.error().has_position());
    }
  }
}

TEST(RecordReading, FieldValuesAndDefaults) {
  const std::string ch = std::string("\"") + kCh + "\"";
  const std::string text = "[" + ch + R"(,[[")" + kUser + R"(",null,"a.png"]],"eu","e","t","kicked"])";
  for (auto read : {by_text<Seat>, by_value<Seat>}) {
    const auto s = read(text);
    ASSERT_TRUE(s) << s.error().text();
    EXPECT_EQ(s->channel.to_string(), kCh);
    ASSERT_EQ(s->peers.size(), 1u);
    EXPECT_EQ(s->peers[0].name, std::nullopt);
    EXPECT_EQ(s->peers[0].avatar, "a.png");
    EXPECT_FALSE(s->peers[0].muted || s->peers[0].sharing || s->peers[0].camera);
    EXPECT_FALSE(s->cause.is_known());
    EXPECT_EQ(s->cause.text(), "kicked");
    EXPECT_EQ(s->moved_by, std::nullopt);
  }
  const auto moved = by_text<Seat>(seat("\"channel\":" + ch + R"(,"region":"eu","endpoint":"e","token":"t","cause":"resume","movedBy":null)"));
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->cause, SeatCause::resume);
  const auto capital = by_text<Seat>(seat("\"channel\":" + ch + R"(,"region":"eu","endpoint":"e","token":"t","cause":"Moved")"));
  ASSERT_TRUE(capital);
  EXPECT_FALSE(capital->cause.is_known());
}

TEST(RecordReading, FailurePositions) {
  const auto e = by_text<FormGone>("{\n  \"id\": \"a\",\n  \"id\": \"b\"\n}").error();
  EXPECT_EQ(e.message, "duplicate field `id`");
  EXPECT_EQ(e.line, 3u);
  EXPECT_EQ(e.text(), "duplicate field `id` at line 3 column 6");
  EXPECT_EQ(by_text<FormGone>("null").error().text(),
            "invalid type: null, expected struct FormGone at line 1 column 4");
  EXPECT_EQ(by_text<FormGone>("  ").error().text(), "EOF while parsing a value at line 1 column 2");
  EXPECT_EQ(by_text<FormGone>("[]").error().message,
            "invalid length 0, expected struct FormGone with 1 element");
  EXPECT_EQ(by_text<FormGone>("{}").error().message, "missing field `id`");
}

TEST(RecordReading, NumberKindsAndWidths) {
  const std::vector<Case> cases = {
      {"u32 max", R"({"u32":4294967295})", "ok", "same"},
      {"u32 zero", R"({"u32":0})", "ok", "same"},
      {"u32 past width", R"({"u32":4294967296})",
       "invalid value: integer `4294967296`, expected u32", "same"},
      {"negative unsigned", R"({"u32":-1})", "invalid value: integer `-1`, expected u32", "same"},
      {"fraction", R"({"u32":5.0})", "invalid type: floating point `5.0`, expected u32", "same"},
      {"exponent", R"({"u32":1e3})", "invalid type: floating point `1000.0`, expected u32", "same"},
      {"minus zero is a float", R"({"u64":-0})", "invalid type: floating point `-0.0`, expected u64",
       "same"},
      {"past 64 bits is a float", R"({"u64":18446744073709551616})",
       "invalid type: floating point `18446744073709551616.0`, expected u64", "same"},
      {"u8 past width", R"({"u8":256})", "invalid value: integer `256`, expected u8", "same"},
      {"digits in a string", R"({"u16":"12"})", R"(invalid type: string "12", expected u16)", "same"},
      {"i32 range", R"({"i32":-2147483649})", "invalid value: integer `-2147483649`, expected i32",
       "same"},
      {"i64 min", R"({"i64":-9223372036854775808})", "ok", "same"},
      {"f64 takes integers", R"({"f64":3})", "ok", "same"},
      {"f64 refuses text", R"({"f64":"3"})", R"(invalid type: string "3", expected f64)", "same"},
      {"1e400 is out of range", R"({"f64":1e400})", "number out of range", "number out of range"},
      {"1e-400 is zero", R"({"f64":1e-400})", "ok", "same"},
      {"map keeps the later value", R"({"map":{"a":1,"b":2,"a":3}})", "ok", "same"},
      {"map refuses arrays", R"({"map":[]})", "invalid type: sequence, expected a map", "same"},
      {"pair of two", R"({"pair":["a",1]})", "ok", "same"},
      {"pair of one", R"({"pair":["a"]})", "invalid length 1, expected a tuple of size 2", "same"},
      {"pair of three", R"({"pair":["a",1,2]})", "trailing characters",
       "invalid length 3, expected fewer elements in array"},
      {"value takes null", R"({"value":null})", "ok", "same"},
      {"raw keeps text", R"({"raw":[1, {"a" : 2}]})", "ok", "same"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<Widths>(c.text)), c.from_text);
    EXPECT_EQ(outcome(by_value<Widths>(c.text)), c.from_value == "same" ? c.from_text : c.from_value);
  }
  const auto w = by_text<Widths>(R"({"map":{"a":1,"b":2,"a":3},"f64":1e-400,"raw":[1, {"a" : 2}]})");
  ASSERT_TRUE(w);
  ASSERT_EQ(w->map->size(), 2u);
  EXPECT_EQ((*w->map)[0], (std::pair<std::string, std::uint32_t>("a", 3)));
  EXPECT_EQ(*w->f64, 0.0);
  EXPECT_EQ(w->raw->text, R"([1, {"a" : 2}])");
}

TEST(RecordReading, OptionalNotDefaultedMustStandInArrays) {
  EXPECT_EQ(outcome(by_text<Grant>(R"(["g"])")), "invalid length 1, expected struct Grant with 3 elements");
  EXPECT_EQ(outcome(by_value<Grant>(R"(["g"])")), "invalid length 1, expected struct Grant with 3 elements");
  EXPECT_EQ(outcome(by_text<Grant>(R"(["g",null])")), "ok");
  EXPECT_EQ(outcome(by_text<Grant>(R"({"id":"g"})")), "ok");
  EXPECT_EQ(outcome(by_text<Grant>(R"({"id":"g","tags":null})")), "invalid type: null, expected a sequence");
}

TEST(RecordReading, ClosedWords) {
  const std::vector<Case> cases = {
      {"word", R"({"tone":"loud"})", "ok", "same"},
      {"unknown word", R"({"tone":"Loud"})", "unknown variant `Loud`, expected `calm` or `loud`", "same"},
      {"not a string", R"({"tone":3})", "invalid type: integer `3`, expected variant identifier", "same"},
      {"unit map", R"({"tone":{"loud":null}})", "ok", "same"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_text<Toned>(c.text)), c.from_text);
    EXPECT_EQ(outcome(by_value<Toned>(c.text)), c.from_value == "same" ? c.from_text : c.from_value);
  }
  EXPECT_EQ(by_text<Toned>(R"({"tone":{"loud":null}})")->tone, Tone::loud);
}

TEST(RecordReading, NestingBudget) {
  // The record's own object is level 1; a generic value inside adds its own levels.
  const auto nested = [](int levels) {
    std::string s = R"({"value":)";
    for (int i = 1; i < levels; ++i) s += "[";
    for (int i = 1; i < levels; ++i) s += "]";
    return s + "}";
  };
  EXPECT_EQ(outcome(by_text<Widths>(nested(127))), "ok");
  const auto e = by_text<Widths>(nested(128));
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error().message, "recursion limit exceeded");
  EXPECT_EQ(e.error().column, 9u + 127u);
  // The parsed-value road has no limit of its own.
  Value deep = Value::array();
  for (int i = 0; i < 200; ++i) deep = Value::array({std::move(deep)});
  Value holder = Value::object();
  holder["value"] = std::move(deep);
  EXPECT_TRUE(from_value<Widths>(std::move(holder)));

  // A skipped value uses no budget, however deep, but must be well formed.
  std::string skipped = R"({"zzz":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_EQ(outcome(by_text<Widths>(skipped)), "ok");
  std::string broken = R"({"zzz":)" + std::string(100000, '[') + std::string(99999, ']') + "}";
  EXPECT_EQ(outcome(by_text<Widths>(broken)), "expected `,` or `]`");
  EXPECT_EQ(outcome(by_text<Widths>(R"({"zzz":{"a":tru},"u8":1})")), "expected ident");

  // Read the way REST answers and saved files are, skipped values count too.
  const auto unknown_deep = [](int levels) {
    return R"({"zzz":)" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
  };
  EXPECT_TRUE(from_text_counting_all<Widths>(unknown_deep(127)));
  const auto refused = from_text_counting_all<Widths>(unknown_deep(128));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "recursion limit exceeded");
  EXPECT_TRUE(by_text<Widths>(unknown_deep(128)));
}

TEST(RecordReading, UntaggedShapes) {
  struct Shape {
    const char* text;
    std::size_t index;
  };
  for (const auto& [text, index] : std::vector<Shape>{{R"("a")", 0}, {"true", 1}, {"3", 2},
                                                      {"-2.5", 2}, {R"(["x","y"])", 3}}) {
    SCOPED_TRACE(text);
    for (auto read : {by_text<FormValue>, by_value<FormValue>}) {
      const auto v = read(text);
      ASSERT_TRUE(v) << v.error().text();
      EXPECT_EQ(v->index(), index);
    }
  }
  EXPECT_EQ(std::get<double>(*by_text<FormValue>("3")), 3.0);
  for (const char* text : {"null", "{}", R"(["x",1])"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(outcome(by_text<FormValue>(text)),
              "data did not match any variant of untagged enum FormValue");
    EXPECT_EQ(outcome(by_value<FormValue>(text)),
              "data did not match any variant of untagged enum FormValue");
  }
  // Malformed text fails before any shape is tried.
  EXPECT_EQ(outcome(by_text<FormValue>(R"(["x",])")), "trailing comma");

  // A key given twice: from text the block shape fails and the cell shape reads;
  // a parsed value holds the key once, so the block reads.
  const std::string twice = R"({"key":"k","type":"grid","type":"grid"})";
  EXPECT_EQ(by_text<PatchEntry>(twice)->index(), 1u);
  EXPECT_EQ(by_value<PatchEntry>(twice)->index(), 0u);
}

TEST(RecordReading, BufferedCopyWordsSurplusElements) {
  // Read straight, a surplus element is "trailing characters"; inside an untagged value the
  // buffered copy counts the elements.
  TextReader buffered(R"(["k","t","x"])", true);
  Cell cell;
  EXPECT_FALSE(Codec<Cell>::read(buffered, cell));
  EXPECT_EQ(buffered.error().message, "invalid length 3, expected 2 elements in sequence");
  EXPECT_FALSE(buffered.error().has_position());
}

TEST(RecordReading, BudgetCountsInsideUntaggedValues) {
  std::string deep = std::string(127, '[') + std::string(127, ']');
  EXPECT_EQ(outcome(by_text<FormValue>(deep)), "data did not match any variant of untagged enum FormValue");
  std::string deeper = std::string(128, '[') + std::string(128, ']');
  EXPECT_EQ(outcome(by_text<FormValue>(deeper)), "recursion limit exceeded");
}

}  // namespace
}  // namespace tivak::base::json::testing
