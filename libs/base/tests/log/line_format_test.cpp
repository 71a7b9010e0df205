#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/log/line_format.hpp"

namespace tivak::base::log {
namespace {

using std::chrono::microseconds;
using std::chrono::system_clock;

// 2025-03-01T10:15:30.123456Z
const system_clock::time_point kNow{microseconds(1740824130123456)};

std::string line(const Event& event, bool colour = false) {
  std::string out;
  format_line(out, event, kNow, colour);
  return out;
}

TEST(LogLine, PlainForm) {
  EXPECT_EQ(line({Level::warn, "tivak_core::settings", "the defaults stand", {}, {}}),
            "2025-03-01T10:15:30.123456Z  WARN tivak_core::settings: the defaults stand\n");
  EXPECT_EQ(line({Level::error, "t", "m", {}, {}}), "2025-03-01T10:15:30.123456Z ERROR t: m\n");
  EXPECT_EQ(line({Level::info, "t", "m", {}, {}}), "2025-03-01T10:15:30.123456Z  INFO t: m\n");
  EXPECT_EQ(line({Level::debug, "t", "m", {}, {}}), "2025-03-01T10:15:30.123456Z DEBUG t: m\n");
  EXPECT_EQ(line({Level::trace, "t", "m", {}, {}}), "2025-03-01T10:15:30.123456Z TRACE t: m\n");
}

TEST(LogLine, FieldsAndSpans) {
  const std::vector<Field> fields = {{"ms", 12},     {"node", "a \"b\"\n"}, {"ok", true},
                                     {"ratio", 0.5}, {"whole", 2.0},        {"log.file", "x.cpp"}};
  const std::vector<Span> spans = {{"call", {{"id", 7u}}}, {"join", {}}};
  EXPECT_EQ(line({Level::info, "tivak_voice::join", "took", fields, spans}),
            "2025-03-01T10:15:30.123456Z  INFO call{id=7}:join: tivak_voice::join: took ms=12 "
            "node=\"a \\\"b\\\"\\n\" ok=true ratio=0.5 whole=2.0\n");
  // Without a message the first field stands alone.
  EXPECT_EQ(
      line({Level::info, "t", "", std::span<const Field>(fields.data(), 1), {}}, false).substr(28),
      " INFO t: ms=12\n");
}

TEST(LogLine, Colours) {
  const std::vector<Field> fields = {{"ms", 12}};
  const std::vector<Span> spans = {{"join", {{"n", 1}}}};
  EXPECT_EQ(line({Level::warn, "t", "m", fields, spans}, true),
            "\x1b[2m2025-03-01T10:15:30.123456Z\x1b[0m \x1b[33m WARN\x1b[0m "
            "\x1b[1mjoin\x1b[0m\x1b[1m{\x1b[0m\x1b[3mn\x1b[0m\x1b[2m=\x1b[0m1\x1b[1m}\x1b[0m: "
            "\x1b[2mt:\x1b[0m m \x1b[3mms\x1b[0m\x1b[2m=\x1b[0m12\n");
}

TEST(LogLine, UnbelievableTime) {
  std::string out;
  format_line(out, {Level::warn, "t", "m", {}, {}}, system_clock::time_point(microseconds(-1)),
              false);
  EXPECT_EQ(out, "<unknown time>  WARN t: m\n");
}

}  // namespace
}  // namespace tivak::base::log
