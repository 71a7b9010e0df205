#include "tivak/platform/place.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tivak::app {
namespace {

namespace json = base::json;

struct Reads {
  std::string text;
  Place want;
};

TEST(PlaceReading, FormsThatRead) {
  const std::vector<Reads> cases = {
      {R"({"at":"home"})", place::Home{}},
      {R"(["home"])", place::Home{}},
      {R"({"at":"home","x":[1,{"y":null}],"server":5,"x":"again"})", place::Home{}},
      {R"({"server":"s1","at":"server"})", place::Server{"s1", std::nullopt}},
      {R"(["server","s1",null])", place::Server{"s1", std::nullopt}},
      {R"(["server","s1","c1"])", place::Server{"s1", "c1"}},
      {R"({"at":"server","server":"not a uuid","extra":{"a":[1]},"channel":"c"})",
       place::Server{"not a uuid", "c"}},
      {R"({"at":"serverClips","server":"s","category":null})",
       place::ServerClips{"s", std::nullopt}},
      {R"(["serverClips","s","fails"])", place::ServerClips{"s", "fails"}},
      {R"({"at":"dm","channel":""})", place::Dm{""}},
      {R"(["dm","c"])", place::Dm{"c"}},
      {R"({"at":"clips"})", place::Clips{std::nullopt}},
      {R"(["clips",null])", place::Clips{std::nullopt}},
      {R"( { "category" : "best" , "at" : "clips" } )", place::Clips{"best"}},
      // Keys are compared after unescaping, held keys included.
      {R"({"\u0061t":"dm","chan\u006eel":"c\"1"})", place::Dm{"c\"1"}},
  };
  for (const auto& c : cases) {
    auto place = json::from_text<Place>(c.text);
    ASSERT_TRUE(place) << c.text << ": " << place.error().text();
    EXPECT_EQ(*place, c.want) << c.text;
  }
}

struct Fails {
  std::string text;
  std::string want;
};

TEST(PlaceReading, FailureTexts) {
  const std::string words = "one of `home`, `clips`, `dm`, `server`, `serverClips`";
  const std::vector<Fails> cases = {
      {R"(["home",1])", "invalid length 1, expected 0 elements in sequence at line 1 column 10"},
      {R"(["server","s1"])",
       "invalid length 1, expected struct variant Place::Server with 2 elements at line 1 column "
       "15"},
      {R"(["server","s1",null,1])",
       "invalid length 3, expected 2 elements in sequence at line 1 column 22"},
      {R"(["server","s1","c",1,{}])",
       "invalid length 4, expected 2 elements in sequence at line 1 column 24"},
      {R"(["clips",null,1])",
       "invalid length 2, expected 1 element in sequence at line 1 column 16"},
      {R"(["clips"])",
       "invalid length 0, expected struct variant Place::Clips with 1 element at line 1 column 9"},
      {R"(["dm"])",
       "invalid length 0, expected struct variant Place::Dm with 1 element at line 1 column 6"},
      {R"(["serverClips"])",
       "invalid length 0, expected struct variant Place::ServerClips with 2 elements at line 1 "
       "column 15"},
      {R"({"at":"Home"})", "unknown variant `Home`, expected " + words + " at line 1 column 12"},
      {R"(["Home"])", "unknown variant `Home`, expected " + words + " at line 1 column 7"},
      {R"({"category":"c","server":"s"})", "missing field `at` at line 1 column 29"},
      {R"([])", "missing field `at` at line 1 column 2"},
      {R"({})", "missing field `at` at line 1 column 2"},
      {R"({"at":"home","at":"home"})", "duplicate field `at` at line 1 column 17"},
      {R"({"at":"dm"})", "missing field `channel` at line 1 column 11"},
      {R"({"at":"serverClips","category":"c"})", "missing field `server` at line 1 column 35"},
      {R"({"at":"server","server":"a","server":"b"})",
       "duplicate field `server` at line 1 column 41"},
      {R"({"at":"dm","channel":5})",
       "invalid type: integer `5`, expected a string at line 1 column 23"},
      {R"(["clips",5])", "invalid type: integer `5`, expected a string at line 1 column 11"},
      {R"(5)",
       "invalid type: integer `5`, expected internally tagged enum Place at line 1 column 1"},
      {R"("home")",
       "invalid type: string \"home\", expected internally tagged enum Place at line 1 column 6"},
      {R"({"at":5})", "invalid type: integer `5`, expected variant identifier at line 1 column 7"},
      {R"([null])", "invalid type: null, expected variant identifier at line 1 column 5"},
      {R"({"at":"home","x":[1,]})", "trailing comma at line 1 column 21"},
      {R"({"at":"home")", "EOF while parsing an object at line 1 column 12"},
  };
  for (const auto& c : cases) {
    auto place = json::from_text<Place>(c.text);
    ASSERT_FALSE(place) << c.text;
    EXPECT_EQ(place.error().text(), c.want) << c.text;
  }
}

TEST(PlaceReading, HeldValuesSpendTheNestingBudget) {
  const auto nested = [](int depth) {
    return R"({"at":"home","x":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  EXPECT_TRUE(json::from_text<Place>(nested(126)));
  auto deep = json::from_text<Place>(nested(127));
  ASSERT_FALSE(deep);
  EXPECT_EQ(deep.error().message, "recursion limit exceeded");
}

TEST(PlaceWriting, EveryVariantRoundTrips) {
  const std::vector<std::pair<Place, std::string>> cases = {
      {place::Home{}, R"({"at":"home"})"},
      {place::Clips{}, R"({"at":"clips","category":null})"},
      {place::Clips{"top"}, R"({"at":"clips","category":"top"})"},
      {place::Dm{"c\n1"}, R"({"at":"dm","channel":"c\n1"})"},
      {place::Server{"s", std::nullopt}, R"({"at":"server","server":"s","channel":null})"},
      {place::Server{"s", "c"}, R"({"at":"server","server":"s","channel":"c"})"},
      {place::ServerClips{"s", std::nullopt},
       R"({"at":"serverClips","server":"s","category":null})"},
  };
  for (const auto& [place, text] : cases) {
    EXPECT_EQ(json::to_text(place), text);
    EXPECT_EQ(json::dump(json::to_value(place)), text);
    auto back = json::from_text<Place>(text);
    ASSERT_TRUE(back) << text << ": " << back.error().text();
    EXPECT_EQ(*back, place) << text;
  }
  EXPECT_EQ(Place{}, Place{place::Home{}});
}

}  // namespace
}  // namespace tivak::app
