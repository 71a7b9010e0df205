#include <gtest/gtest.h>

#include "core/line/frame.hpp"
#include "line/record_cases.hpp"

namespace tivak::core::line::testing {
namespace {

std::expected<Frame, FrameError> text_frame(std::string_view text) {
  auto envelope = Envelope::read(text);
  if (!envelope) return std::unexpected(FrameError::json(envelope.error()));
  return Frame::parse_text(*envelope);
}

std::expected<Frame, FrameError> value_frame(std::string_view text) {
  return Frame::parse_value(*json::parse(text));
}

std::string frame_outcome(const std::expected<Frame, FrameError>& frame) {
  return frame ? "ok" : frame.error().text();
}

const std::string kTyping = "{\"channel\":" + U1 + ",\"user\":" + U2 + "}";

TEST(FramesFromValues, ReadTheSameFramesAsText) {
  const std::vector<std::string> frames = {
      R"({"t":"typing","d":)" + kTyping + R"(,"c":3,"n":41})",
      R"({"t":"typing","d":)" + kTyping + R"(,"c":null,"g":[)" + U3 + "]}",
      R"({"t":"ready","d":{"x":[1,{"y":null}]}})",
      R"({"t":"other","d":null})",
      R"({"t":"typing","d":[)" + U1 + "," + U2 + "]}",
      R"({"r":7,"v":null,"extra":{}})",
      R"({"r":7,"e":"refused","why":"permission","limit":3})",
      R"({"t":"ready","v":2,"id":"s","s":{"3":1},"replay":1,"silence":2,"retry":[1,2,3],"media":"m","budget":null})",
      R"({"t":"follow","c":1,"n":2})",
      R"({"t":"unfollow","c":1})",
      R"({"t":"ping","r2":1})",
      R"({"t":"move"})",
      R"({"t":"message","d":{"id":)" + U1 + ",\"channel\":" + U2 + ",\"author\":" + U3 +
          R"(,"at":1,"files":[[)" + U1 + R"(,"u"]],"card":{"blocks":[]},"run":[)" + U1 + "," + U2 +
          "]}}",
  };
  for (const auto& text : frames) {
    SCOPED_TRACE(text);
    const auto by_text = text_frame(text);
    const auto by_value = value_frame(text);
    ASSERT_TRUE(by_text) << frame_outcome(by_text);
    ASSERT_TRUE(by_value) << frame_outcome(by_value);
    EXPECT_EQ(*by_text, *by_value);
  }
}

TEST(FramesFromValues, FailuresOfTheirOwn) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[1]", "not a frame: a frame is an object"},
      {"\"x\"", "not a frame: a frame is an object"},
      {"3", "not a frame: a frame is an object"},
      {"null", "not a frame: a frame is an object"},
      {"{}", "not a frame: no known frame has these keys"},
      {R"({"e":"x"})", "not a frame: no known frame has these keys"},
      {R"({"t":"Ping"})", "not a frame: no known frame has these keys"},
      {R"({"t":"typing","d":{},"g":null})", "frame: invalid type: null, expected a sequence"},
      {R"({"d":{}})", "frame: missing field `t`"},
      {R"({"t":7,"d":{}})", "frame: invalid type: integer `7`, expected a string"},
      {R"({"t":"ready","v":3,"id":"s","s":{},"replay":1,"silence":2,"retry":[1,2,3],"media":"m"})",
       "frame: protocol version 3, this build speaks 2"},
      {R"({"t":"follow","c":1})", "frame: missing field `n`"},
      {R"({"t":"typing","d":null})", "frame: invalid type: null, expected struct Typing"},
      {R"({"t":"typing","d":[)" + U1 + "," + U2 + "," + U3 + "]}",
       "frame: invalid length 3, expected fewer elements in array"},
  };
  for (const auto& [text, failure] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(frame_outcome(value_frame(text)), failure);
  }
  const auto answer = value_frame(R"({"r":7,"v":null})");
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->get<AnswerFrame>()->v);
  for (const std::string payload : {"null", "3", "[1]", R"({"z":1,"a":2})"}) {
    const auto other = value_frame(R"({"t":"somewhere","d":)" + payload + "}");
    ASSERT_TRUE(other);
    EXPECT_EQ(json::dump(other->get<EventFrame>()->event.get<Other>()->payload), payload);
  }
}

}  // namespace
}  // namespace tivak::core::line::testing
