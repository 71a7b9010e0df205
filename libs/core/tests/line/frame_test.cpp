#include <gtest/gtest.h>

#include <string>

#include "core/line/frame.hpp"
#include "line/record_cases.hpp"

namespace tivak::core::line::testing {
namespace {

std::expected<Frame, FrameError> read_frame(std::string_view text) {
  auto envelope = Envelope::read(text);
  if (!envelope) return std::unexpected(FrameError::json(envelope.error()));
  return Frame::parse_text(*envelope);
}

std::string frame_outcome(const std::expected<Frame, FrameError>& frame) {
  return frame ? "ok" : frame.error().text();
}

const std::string kTyping = "{\"channel\":" + U1 + ",\"user\":" + U2 + "}";

TEST(FrameEnvelope, KindsFromKeys) {
  struct KindCase {
    std::string text;
    FrameKind kind;
  };
  const std::vector<KindCase> cases = {
      {R"({"r":7,"v":{"a":1}})", FrameKind::answer},
      {R"({"r":7,"e":"refused","why":"permission"})", FrameKind::error},
      {R"({"t":"message","d":{},"e":"x","r":1})", FrameKind::error},
      {R"({"r":null})", FrameKind::answer},
      {R"({"t":"message","d":{}})", FrameKind::event},
      {R"({"d":{}})", FrameKind::event},
      {R"({"t":7,"d":{}})", FrameKind::event},
      {R"({"t":"ready","d":{}})", FrameKind::event},
      {R"({"t":"ready"})", FrameKind::ready},
      {R"({"t":"follow","c":1})", FrameKind::follow},
      {R"({"t":"unfollow"})", FrameKind::unfollow},
      {R"({"t":"ping","e":1,"c":[{}]})", FrameKind::ping},
      {R"({"t":"move"})", FrameKind::move},
      {R"({"t":"Ping"})", FrameKind::none},
      {R"({"e":"x"})", FrameKind::none},
      {R"({})", FrameKind::none},
      {R"({"t":"ping","t":"move"})", FrameKind::move},
      {R"({"t":"p\u0069ng"})", FrameKind::ping},
      {R"({"t":null})", FrameKind::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto envelope = Envelope::read(c.text);
    ASSERT_TRUE(envelope) << envelope.error().text();
    EXPECT_EQ(envelope->kind, c.kind);
  }
  const auto escaped = Envelope::read(R"({"t":"p\u0069ng"})");
  EXPECT_EQ(escaped->t(), "ping");
  const auto spans = Envelope::read(R"( {"c": 3 ,"d" : [1, {"x":2}] ,"zz":{"deep":[[[]]]}} )");
  EXPECT_EQ(spans->c, "3");
  EXPECT_EQ(spans->d, R"([1, {"x":2}])");
  EXPECT_FALSE(spans->g);
}

TEST(FrameEnvelope, NotAnEnvelope) {
  EXPECT_EQ(outcome(Envelope::read("[1]")),
            "invalid type: sequence, expected a frame: a JSON object");
  EXPECT_EQ(outcome(Envelope::read("\"x\"")),
            R"(invalid type: string "x", expected a frame: a JSON object)");
  EXPECT_EQ(outcome(Envelope::read("")), "EOF while parsing a value");
  EXPECT_EQ(outcome(Envelope::read("  ")), "EOF while parsing a value");
  EXPECT_EQ(outcome(Envelope::read(R"({"t":"ping"} x)")), "trailing characters");
  EXPECT_EQ(outcome(Envelope::read(R"({"t":"ping","zz":[1,}})")), "expected value");
}

TEST(FrameEnvelope, FramesByKind) {
  const auto event = read_frame(R"({"t":"typing","d":)" + kTyping + R"(,"c":3,"n":41})");
  ASSERT_TRUE(event) << frame_outcome(event);
  const auto* e = event->get<EventFrame>();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->c, 3u);
  EXPECT_EQ(e->n, 41u);
  EXPECT_TRUE(e->g.empty());
  EXPECT_TRUE(e->event.get<Typing>());

  const auto no_c =
      read_frame(R"({"t":"typing","d":)" + kTyping + R"(,"c":null,"g":[)" + U3 + "]}");
  ASSERT_TRUE(no_c);
  EXPECT_FALSE(no_c->get<EventFrame>()->c);
  EXPECT_EQ(no_c->get<EventFrame>()->g, std::vector<Uuid>{uuid(kId3)});

  const auto ready_event = read_frame(R"({"t":"ready","d":{"v":2}})");
  ASSERT_TRUE(ready_event);
  EXPECT_EQ(ready_event->get<EventFrame>()->event.get<Other>()->name, "ready");

  EXPECT_TRUE(read_frame(R"({"t":"ping","e":1})")->get<PingFrame>());
  EXPECT_TRUE(read_frame(R"({"t":"move","x":[]})")->get<MoveFrame>());
  const auto answer = read_frame(R"({"r":7,"v":{"a":1},"t":"x"})");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->get<AnswerFrame>()->r, 7u);
  EXPECT_EQ(json::dump(*answer->get<AnswerFrame>()->v), R"({"a":1})");
  const auto refused = read_frame(R"({"r":7,"e":"refused","why":"permission"})");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->get<ErrorFrame>()->e, ErrorKind::refused);
  EXPECT_EQ(*refused->get<ErrorFrame>()->why, Why::permission);
}

TEST(FrameEnvelope, FrameFailures) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"r":null})", "frame: invalid type: null, expected u32 at line 1 column 9"},
      {R"({"e":"x"})", "not a frame: no known frame has these keys"},
      {R"({"t":"Ping"})", "not a frame: no known frame has these keys"},
      {R"({"d":{}})", "frame: an event names itself in t"},
      {R"({"t":7,"d":{}})", "frame: an event names itself in t"},
      {R"({"t":"typing","d":)" + kTyping + R"(,"g":null})",
       "frame: invalid type: null, expected a sequence at line 1 column 4"},
      {R"({"t":"typing","d":)" + kTyping + R"(,"c":-1})",
       "frame: invalid value: integer `-1`, expected u64 at line 1 column 2"},
      {R"({"t":"typing","d":{},"c":"x"})",
       R"(frame: invalid type: string "x", expected u64 at line 1 column 3)"},
      {R"({"t":"typing","d":{}})", "frame: missing field `channel` at line 1 column 2"},
      {R"({"t":"follow","c":1})", "frame: missing field `n` at line 1 column 20"},
      {R"({"t":"follow","c":1,"c":2,"n":3})", "frame: duplicate field `c` at line 1 column 23"},
  };
  for (const auto& [text, failure] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(frame_outcome(read_frame(text)), failure);
  }
}

TEST(FrameEnvelope, LoggedErrorsAreCapped) {
  const std::string huge(5000, 'x');
  const auto frame =
      read_frame(R"({"t":"read","d":{"channel":)" + U1 + R"(,"at":")" + huge + "\"}}");
  ASSERT_FALSE(frame);
  EXPECT_GT(frame.error().text().size(), 5000u);
  EXPECT_LE(frame.error().log_text().size(), kLoggedFrameErrorLimit + 3);
  EXPECT_TRUE(frame.error().log_text().starts_with("frame: invalid type: string \"xxx"));
}

}  // namespace
}  // namespace tivak::core::line::testing
