// The reader's fast paths against plain expectations: strings scanned many bytes at a time,
// escaped strings decoded into one block, UUIDs decoded eight digits at a time, large maps
// found through an index, and lists counted before they are read.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/json.hpp"
#include "base/uuid.hpp"
#include "record_fixtures.hpp"

namespace tivak::base::json::testing {
namespace {

// A stop byte at every place of a string longer than one chunk, so that each lands at every
// offset within a chunk and in the tail after the last whole chunk.
TEST(ReaderFastPaths, StopBytesAtEveryPlaceOfALongString) {
  const std::string filler(40, 'a');
  for (std::size_t at = 0; at <= filler.size(); ++at) {
    SCOPED_TRACE(at);
    const std::string head = filler.substr(0, at);
    const std::string tail = filler.substr(at);

    auto v = parse("\"" + head + "\\n" + tail + "\"");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->get<std::string>(), head + "\n" + tail);

    v = parse("\"" + head + "\xc3\xa9" + tail + "\"");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->get<std::string>(), head + "\xc3\xa9" + tail);

    v = parse("\"" + head + "\x7f" + tail + "\"");  // DEL is no control character
    ASSERT_TRUE(v);
    EXPECT_EQ(v->get<std::string>(), head + "\x7f" + tail);

    v = parse("\"" + head + "\x1f" + tail + "\"");
    ASSERT_FALSE(v);
    EXPECT_EQ(v.error().column, at + 2);
    EXPECT_EQ(v.error().message, msg::control_character);

    v = parse("\"" + head + "\xff" + tail + "\"");
    ASSERT_FALSE(v);
    EXPECT_EQ(v.error().message, msg::invalid_unicode);

    v = parse("\"" + head);
    ASSERT_FALSE(v);
    EXPECT_EQ(v.error().message, msg::eof_string);
  }
}

TEST(ReaderFastPaths, EscapedStringsDecodeWhateverFollowsThem) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"("\\")", "\\"},
      {R"("a\\\"b")", "a\\\"b"},
      {R"("\"\"\"")", "\"\"\""},
      {R"("x\u00e9\ud83d\ude00\\\\")", "x\xc3\xa9\xf0\x9f\x98\x80\\\\"},
      {"\"" + std::string(100, 'z') + "\\t" + std::string(100, 'z') + "\"",
       std::string(100, 'z') + "\t" + std::string(100, 'z')},
  };
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(text);
    const auto v = parse(text);
    ASSERT_TRUE(v) << v.error().text();
    EXPECT_EQ(v->get<std::string>(), want);
  }
  // An escape in a string that never closes still fails as it did.
  EXPECT_EQ(parse(R"("ab\n)").error().message, msg::eof_string);
  EXPECT_EQ(parse(R"("ab\)").error().message, msg::eof_string);
}

// Every byte at every place of both UUID forms: the fast decoding must accept exactly the hex
// digits (and the hyphens where they stand) and give the digits' value.
TEST(ReaderFastPaths, UuidDigitsAtEveryPlace) {
  const auto value_of = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (const std::string& base : {std::string("0b6f8a5e-3c1d-4e2f-9a7b-1c2d3e4f5a6b"),
                                  std::string("0b6f8a5e3c1d4e2f9a7b1c2d3e4f5a6b")}) {
    const bool hyphenated = base.size() == 36;
    for (std::size_t at = 0; at < base.size(); ++at) {
      const bool hyphen_place = hyphenated && (at == 8 || at == 13 || at == 18 || at == 23);
      for (int byte = 0; byte < 256; ++byte) {
        std::string text = base;
        text[at] = static_cast<char>(byte);
        const auto id = Uuid::parse(text);
        const bool valid = hyphen_place ? byte == '-' : value_of(static_cast<char>(byte)) >= 0;
        ASSERT_EQ(id.has_value(), valid) << text;
        if (!valid || hyphen_place) continue;
        // The digit's nibble changes and nothing else.
        const std::size_t digit =
            hyphenated ? at - (at > 8) - (at > 13) - (at > 18) - (at > 23) : at;
        std::uint8_t want = Uuid::parse(base)->bytes()[digit / 2];
        const int v = value_of(static_cast<char>(byte));
        want = digit % 2 ? static_cast<std::uint8_t>((want & 0xF0) | v)
                         : static_cast<std::uint8_t>((want & 0x0F) | (v << 4));
        ASSERT_EQ(id->bytes()[digit / 2], want) << text;
      }
    }
  }
}

// Maps past the size searched in place: a repeated key keeps its first place and takes the
// later value, through both roads, for text keys and for UUID keys written in other forms.
TEST(ReaderFastPaths, LargeMapsKeepTheFirstPlaceOfARepeatedKey) {
  std::string text = R"({"map":{)";
  for (int i = 0; i < 300; ++i)
    text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += R"("k3":1000,"k250":2000,"last":7}})";
  const auto by_text = from_text<Widths>(text);
  ASSERT_TRUE(by_text) << by_text.error().text();
  auto value = parse(text);
  ASSERT_TRUE(value);
  const auto by_value = from_value<Widths>(std::move(*value));
  ASSERT_TRUE(by_value);
  for (const auto* read : {&*by_text, &*by_value}) {
    const auto& map = *read->map;
    ASSERT_EQ(map.size(), 301u);
    EXPECT_EQ(map[3], (std::pair<std::string, std::uint32_t>("k3", 1000)));
    EXPECT_EQ(map[250], (std::pair<std::string, std::uint32_t>("k250", 2000)));
    EXPECT_EQ(map[300].first, "last");
  }

  struct ByUser {
    OrderedMap<Uuid, std::uint32_t> counts;
    static constexpr auto json_record() {
      return record<ByUser>("ByUser", required("counts", &ByUser::counts));
    }
  };
  std::vector<std::string> ids;
  for (int i = 0; i < 40; ++i)
    ids.push_back(fmt::format("{:08x}-0000-4000-8000-{:012x}", i, i * 7919));
  std::string users = R"({"counts":{)";
  for (std::size_t i = 0; i < ids.size(); ++i)
    users += "\"" + ids[i] + "\":" + std::to_string(i) + ",";
  std::string upper = ids[30];
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  users += "\"{" + upper + "}\":99}}";
  const auto read = from_text<ByUser>(users);
  ASSERT_TRUE(read) << read.error().text();
  ASSERT_EQ(read->counts.size(), 40u);
  EXPECT_EQ(read->counts[30].second, 99u);
  EXPECT_EQ(read->counts[30].first.to_string(), ids[30]);
}

TEST(ReaderFastPaths, CountingElementsAheadIsExact) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"[]", 0},
      {"[ \n ]", 0},
      {"[1]", 1},
      {R"([ "a,b" , "c\",]" ])", 2},
      {R"([[1,2],{"x":[3,4],"y":"]"},"\\",null])", 4},
      {R"({"a":1,"b":[1,2],"c":{"d":2}})", 3},
      {"{}", 0},
  };
  for (const auto& [text, count] : cases) {
    SCOPED_TRACE(text);
    TextReader reader(text);
    reader.peek();
    EXPECT_EQ(reader.count_elements(), count);
  }
  // Lists of plain values are reserved from the count and read as before.
  const auto g = from_text<Grant>(R"({"id":"g","note":null,"tags":["a","b,c","d\"]"]})");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->tags, (std::vector<std::string>{"a", "b,c", "d\"]"}));
  EXPECT_EQ(from_text<Grant>(R"({"id":"g","tags":["a",])").error().message, msg::trailing_comma);
}

}  // namespace
}  // namespace tivak::base::json::testing
