// From one websocket message to the frame items of its lines.

#include <gtest/gtest.h>

#include "core/line/connection/line_reader.hpp"
#include "line_session/log_capture.hpp"

namespace tivak::core::line::testing {
namespace {

using base::log::Level;

TEST(LineReader, OneItemPerFrameLineEmptyLinesAddNothing) {
  EXPECT_EQ(read_message("{\"t\":\"ping\"}\n\n"), (std::vector<FrameItem>{Frame{PingFrame{}}}));
  const auto items = read_message(
      "{\"r\":3,\"v\":true}\r\n{\"t\":\"follow\",\"c\":2,\"n\":9}\n \t{\"t\":\"move\"}");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(std::get<Frame>(items[0]), (Frame{AnswerFrame{3, json::Value(true)}}));
  EXPECT_EQ(std::get<Frame>(items[1]), (Frame{FollowFrame{2, 9}}));
  EXPECT_EQ(std::get<Frame>(items[2]), (Frame{MoveFrame{}}));
  EXPECT_TRUE(read_message("").empty());
  EXPECT_TRUE(read_message("\n\n{\"x\":1}\n{\"t\":\"Ping\"}").empty());
}

TEST(LineReader, LinesThatAreNoObjectAreLoggedAndSkipped) {
  auto* capture = log_capture();
  const auto items = read_message("[1,2]\nhello\n   \n{\"t\":\"ping\"\n{\"t\":\"ping\"}");
  EXPECT_EQ(items, (std::vector<FrameItem>{Frame{PingFrame{}}}));
  if (!capture) GTEST_SKIP() << "another logger was installed first";
  const LoggedLine warning{Level::warn, "tivak_core::line::heard",
                           "a line from the server that is not a JSON object, skipped"};
  EXPECT_EQ(capture->take(), (std::vector<LoggedLine>(4, warning)));
  // An object that fits no frame is skipped without a word.
  EXPECT_TRUE(read_message(R"({"only":"unknown keys"})").empty());
  EXPECT_TRUE(capture->take().empty());
}

TEST(LineReader, FramesThatDoNotReadStillReachTheMachine) {
  auto* capture = log_capture();
  const auto items = read_message(
      "{\"t\":\"message\",\"c\":3,\"n\":17,\"d\":{\"nope\":1}}\n"
      "{\"t\":\"message\",\"c\":\"3\",\"n\":17,\"d\":{\"nope\":1}}\n"
      "{\"t\":\"ready\",\"v\":2}\n"
      "{\"r\":\"x\"}\n"
      "{\"r\":1,\"e\":5}\n"
      "{\"t\":\"follow\",\"c\":1}\n"
      "{\"t\":\"unfollow\"}");
  ASSERT_EQ(items.size(), 5u);
  const auto& event = std::get<EventNotRead>(items[0]);
  EXPECT_EQ(event.name, "message");
  EXPECT_EQ(event.group, 3u);
  EXPECT_EQ(event.number, 17u);
  EXPECT_TRUE(event.error.starts_with("frame: ")) << event.error;
  const auto& text_group = std::get<EventNotRead>(items[1]);
  EXPECT_FALSE(text_group.group);
  EXPECT_EQ(text_group.number, 17u);
  EXPECT_EQ(std::get<ReadyNotRead>(items[2]).error,
            "frame: missing field `id` at line 1 column 19");
  EXPECT_TRUE(std::holds_alternative<AnswerNotRead>(items[3]));
  EXPECT_TRUE(std::holds_alternative<AnswerNotRead>(items[4]));
  if (!capture) GTEST_SKIP() << "another logger was installed first";
  const auto lines = capture->take();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2].level, Level::debug);
  EXPECT_EQ(lines[2].message,
            "a frame that does not read (Ready ready): " + std::get<ReadyNotRead>(items[2]).error);
  EXPECT_TRUE(lines[3].message.starts_with("a frame that does not read (Answer ): "))
      << lines[3].message;
  EXPECT_TRUE(lines[5].message.starts_with("a frame that does not read (Follow follow): "));
}

}  // namespace
}  // namespace tivak::core::line::testing
