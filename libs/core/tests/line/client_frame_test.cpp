#include <gtest/gtest.h>

#include "core/line/client_frame.hpp"
#include "core/line/frame.hpp"
#include "line/record_cases.hpp"

namespace tivak::core::line::testing {
namespace {

TEST(ClientFrames, ExactTexts) {
  EXPECT_EQ(Frame::write({ClientFrame::Hello{}}), R"({"t":"hello","v":2,"a":"","f":1})");
  ClientFrame::Hello resumed;
  resumed.r.put(12, 4);
  resumed.r.put(3, 17);
  resumed.e = "resume-me";
  resumed.w = viewed_channel("{" + std::string(kId1) + "}");
  resumed.a = "tok";
  EXPECT_EQ(Frame::write({resumed}),
            R"({"t":"hello","v":2,"r":{"12":4,"3":17},"e":"resume-me","w":")" + std::string(kId1) +
                R"(","a":"tok","f":1})");
  EXPECT_FALSE(viewed_channel("general"));

  EXPECT_EQ(Frame::write({ClientFrame::Moved{}}), R"({"t":"moved"})");
  ClientFrame::Request read{7, "read", json::Value::object()};
  json::put(read.d, "x", 1);
  EXPECT_EQ(Frame::write({read}), R"({"i":7,"t":"read","d":{"x":1}})");
  read.i.reset();
  EXPECT_EQ(Frame::write({read}), R"({"t":"read","d":{"x":1}})");

  ClientFrame::Hello odd;
  odd.a = "a\"b\nc\x01";
  EXPECT_EQ(Frame::write({odd}), R"({"t":"hello","v":2,"a":"a\"b\nc\u0001","f":1})");
  const ClientFrame::Request payload{std::nullopt, "typing",
                                     *json::parse(R"({"b":[1.5,null,"é/"],"a":true})")};
  EXPECT_EQ(Frame::write({payload}), R"({"t":"typing","d":{"b":[1.5,null,"é/"],"a":true}})");
}

}  // namespace
}  // namespace tivak::core::line::testing
