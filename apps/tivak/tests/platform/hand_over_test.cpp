#include "tivak/platform/hand_over.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tivak::app {
namespace {

namespace json = base::json;

template <class T>
std::string failure(std::string_view text) {
  auto read = json::from_text<T>(text);
  if (read) return "(read)";
  return read.error().text();
}

TEST(ShareTargetReading, Cases) {
  auto target = json::from_text<ShareTarget>(
      R"({"kind":"Monitor","name":"Display 1","id":"\\\\.\\DISPLAY1"})");
  ASSERT_TRUE(target) << target.error().text();
  EXPECT_EQ(*target, (ShareTarget{R"(\\.\DISPLAY1)", "Display 1", ShareKind::monitor}));

  target = json::from_text<ShareTarget>(R"({"id":"w","name":"Editor","kind":{"Window":null}})");
  ASSERT_TRUE(target) << target.error().text();
  EXPECT_EQ(target->kind, ShareKind::window);

  target = json::from_text<ShareTarget>(R"(["w","Editor","Window"])");
  ASSERT_TRUE(target) << target.error().text();
  EXPECT_EQ(*target, (ShareTarget{"w", "Editor", ShareKind::window}));

  const std::vector<std::pair<std::string, std::string>> fails = {
      {R"({"id":"x","name":"n","kind":"window"})",
       "unknown variant `window`, expected `Window` or `Monitor` at line 1 column 36"},
      {R"(["a","b"])",
       "invalid length 2, expected struct ShareTarget with 3 elements at line 1 column 9"},
      {R"({"id":"x","name":"n","kind":{"Window":1}})",
       "invalid type: integer `1`, expected unit variant at line 1 column 39"},
      {R"({"kind":"Window"})", "missing field `id` at line 1 column 17"},
      {R"({"id":"x","kind":"Window"})", "missing field `name` at line 1 column 26"},
      {R"({"id":"x","name":"n","kind":5})",
       "invalid type: integer `5`, expected variant identifier at line 1 column 29"},
      {R"(["a","b","Window","extra"])", "trailing characters at line 1 column 19"},
  };
  for (const auto& [text, want] : fails)
    EXPECT_EQ(failure<ShareTarget>(text), want) << text;
}

TEST(CarriedReading, DefaultsAndRefusals) {
  for (const char* text : {"{}", "[]", " { } "}) {
    auto carried = json::from_text<Carried>(text);
    ASSERT_TRUE(carried) << text;
    EXPECT_EQ(*carried, Carried{}) << text;
  }
  auto carried = json::from_text<Carried>(R"({"share":null,"camera":true})");
  ASSERT_TRUE(carried);
  EXPECT_FALSE(carried->share);
  EXPECT_TRUE(carried->camera);
  EXPECT_TRUE(carried->watched.empty());

  carried = json::from_text<Carried>(R"({"x":[{"a":[{}]},[[]]],"watched":["s1","s2"],"x":1})");
  ASSERT_TRUE(carried) << carried.error().text();
  EXPECT_EQ(carried->watched, (std::vector<std::string>{"s1", "s2"}));

  const std::vector<std::pair<std::string, std::string>> fails = {
      {R"({"camera":null})", "invalid type: null, expected a boolean at line 1 column 14"},
      {R"({"watched":null})", "invalid type: null, expected a sequence at line 1 column 15"},
      {R"({"camera":true,"camera":false})", "duplicate field `camera` at line 1 column 23"},
      {R"({"watched":["a",1]})",
       "invalid type: integer `1`, expected a string at line 1 column 17"},
      {R"([null,true,["w"],1])", "trailing characters at line 1 column 18"},
      {R"("x")", "invalid type: string \"x\", expected struct Carried at line 1 column 3"},
  };
  for (const auto& [text, want] : fails)
    EXPECT_EQ(failure<Carried>(text), want) << text;
}

TEST(CarriedShareReading, Cases) {
  const std::string target = R"({"id":"1","name":"n","kind":"Window"})";
  auto carried =
      json::from_text<Carried>(R"({"share":{"target":)" + target + R"(,"fps":4294967295}})");
  ASSERT_TRUE(carried) << carried.error().text();
  ASSERT_TRUE(carried->share);
  EXPECT_EQ(carried->share->fps, 4294967295u);

  const std::vector<std::pair<std::string, std::string>> fails = {
      {R"({"target":)" + target + "}", "missing field `fps` at line 1 column 48"},
      {"{}", "missing field `target` at line 1 column 2"},
      {R"([["1","n","Window"]])",
       "invalid length 1, expected struct CarriedShare with 2 elements at line 1 column 20"},
      {R"({"target":)" + target + R"(,"fps":-1})",
       "invalid value: integer `-1`, expected u32 at line 1 column 56"},
      {R"({"target":)" + target + R"(,"fps":30.5})",
       "invalid type: floating point `30.5`, expected u32 at line 1 column 58"},
      {R"({"target":)" + target + R"(,"fps":4294967296})",
       "invalid value: integer `4294967296`, expected u32 at line 1 column 64"},
  };
  for (const auto& [text, want] : fails)
    EXPECT_EQ(failure<CarriedShare>(text), want) << text;
  // Inside the carried media, the same failure fails the whole record.
  EXPECT_EQ(failure<Parked>(R"({"carried":{"share":[["1","n","Window"]]}})"),
            "invalid length 1, expected struct CarriedShare with 2 elements at line 1 column 40");
}

TEST(CarriedWriting, RoundTrips) {
  EXPECT_EQ(json::to_text(Carried{}), R"({"share":null,"camera":false,"watched":[]})");
  Carried carried;
  carried.share = CarriedShare{{"w\\1", "Edit \"me\"", ShareKind::monitor}, 60};
  carried.camera = true;
  carried.watched = {"s1"};
  const std::string text = json::to_text(carried);
  EXPECT_EQ(text,
            R"({"share":{"target":{"id":"w\\1","name":"Edit \"me\"","kind":"Monitor"},"fps":60},)"
            R"("camera":true,"watched":["s1"]})");
  for (const Carried& c : {Carried{}, carried}) {
    auto back = json::from_text<Carried>(json::to_text(c));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c);
  }
}

TEST(ParkedRecord, WrittenInOrderAndReadBack) {
  Parked parked;
  parked.place = place::Server{"s1", "c1"};
  parked.call = "c9";
  parked.carried.camera = true;
  parked.carried.watched = {"a", "b"};
  const std::string text = json::to_text(parked);
  EXPECT_EQ(text, R"({"place":{"at":"server","server":"s1","channel":"c1"},"call":"c9",)"
                  R"("carried":{"share":null,"camera":true,"watched":["a","b"]}})");
  auto back = json::from_text<Parked>(text);
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(*back, parked);

  EXPECT_EQ(
      json::to_text(Parked{}),
      R"({"place":{"at":"home"},"call":null,"carried":{"share":null,"camera":false,"watched":[]}})");
  // A holder that lacks the place shows home.
  back = json::from_text<Parked>(R"({"call":null})");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, Parked{});

  back = json::from_text<Parked>(R"([["dm","c"],null,[]])");
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(back->place, Place{place::Dm{"c"}});

  EXPECT_EQ(failure<Parked>(R"({"place":["home",1],"call":null})"),
            "invalid length 1, expected 0 elements in sequence at line 1 column 19");
  EXPECT_EQ(failure<Parked>(R"({"place":{"at":"home"}} x)"),
            "trailing characters at line 1 column 25");
}

TEST(BeganRecord, Cases) {
  auto began = json::from_text<Began>(R"({"at":1714564800000,"via":"press","from":"0.9.1"})");
  ASSERT_TRUE(began);
  EXPECT_EQ(*began, (Began{1714564800000u, UpdateVia::press, "0.9.1"}));
  began = json::from_text<Began>(R"([1,{"start":null},"0.1.0"])");
  ASSERT_TRUE(began) << began.error().text();
  EXPECT_EQ(began->via, UpdateVia::start);
  EXPECT_EQ(json::to_text(Began{1, UpdateVia::start, "0.1.0"}),
            R"({"at":1,"via":"start","from":"0.1.0"})");

  EXPECT_EQ(failure<Began>(R"({"at":1,"via":"Press","from":"x"})"),
            "unknown variant `Press`, expected `start` or `press` at line 1 column 21");
  EXPECT_EQ(failure<Began>(R"({"at":"1","via":"start","from":"x"})"),
            "invalid type: string \"1\", expected u64 at line 1 column 9");
  EXPECT_EQ(failure<Began>(R"({"at":1,"from":"x"})"), "missing field `via` at line 1 column 19");
}

}  // namespace
}  // namespace tivak::app
