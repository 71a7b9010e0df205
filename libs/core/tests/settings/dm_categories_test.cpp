#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/json.hpp"
#include "core/settings/dm_categories.hpp"
#include "core/settings/peer_levels.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;

json::Result<DmCategories> from_value(std::string_view text) {
  return json::from_value<DmCategories>(json::parse(text).value());
}

std::vector<std::string> ids(const DmCategories& c) {
  std::vector<std::string> out;
  for (const auto& category : c.categories)
    out.push_back(category.id);
  return out;
}

TEST(DmCategoriesRead, BothRoads) {
  struct Case {
    std::string text;
    std::string failure;  // empty: reads; the value road's failure otherwise
  };
  const Case cases[] = {
      {R"({"categories": []})", ""},
      {R"({"categories": [{"id": "w", "name": "Work", "x": [1]}], "assignments": {"d": "w"}})", ""},
      {R"([[["w", "Work"]]])", ""},
      {R"([[], {}, ["w"]])", ""},
      {R"({"assignments": {}})", "missing field `categories`"},
      {R"({"categories": [{"id": "w"}]})", "missing field `name`"},
      {R"({"categories": [{}]})", "missing field `id`"},
      {R"({"categories": [{"id": 1, "name": "x"}]})",
       "invalid type: integer `1`, expected a string"},
      {R"({"categories": [["a", "b", "c"]]})",
       "invalid length 3, expected fewer elements in array"},
      {R"({"categories": [["a"]]})",
       "invalid length 1, expected struct DmCategory with 2 elements"},
      {R"({"categories": ["a"]})", R"(invalid type: string "a", expected struct DmCategory)"},
      {R"({"categories": {}})", "invalid type: map, expected a sequence"},
      {R"({"categories": [], "assignments": {"d": 5}})",
       "invalid type: integer `5`, expected a string"},
      {R"({"categories": [], "assignments": []})", "invalid type: sequence, expected a map"},
      {"[]", "invalid length 0, expected struct DmCategories with 3 elements"},
      {R"("x")", R"(invalid type: string "x", expected struct DmCategories)"},
  };
  for (const auto& c : cases) {
    const auto value = from_value(c.text);
    const auto text = json::from_text<DmCategories>(c.text);
    if (c.failure.empty()) {
      EXPECT_TRUE(value.has_value()) << c.text << ": " << value.error().message;
      EXPECT_TRUE(text.has_value()) << c.text;
    } else {
      ASSERT_FALSE(value.has_value()) << c.text;
      EXPECT_EQ(value.error().message, c.failure) << c.text;
      EXPECT_FALSE(text.has_value()) << c.text;
    }
  }
  // From text a repeated member fails; a surplus array element is "trailing characters".
  EXPECT_EQ(
      json::from_text<DmCategories>(R"({"categories": [], "categories": []})").error().message,
      "duplicate field `categories`");
  EXPECT_EQ(json::from_text<DmCategories>(R"({"categories": [["a", "b", "c"]]})").error().message,
            "trailing characters");
}

TEST(DmCategoriesRead, CollapsedIsLenient) {
  struct Case {
    std::string collapsed;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {R"({"work": true, "play": false, "x": 1})", {"work"}},
      {R"(["work", 3, "play"])", {"work", "play"}},
      {R"("work")", {}},
      {"null", {}},
  };
  for (const auto& c : cases) {
    const std::string text = R"({"categories": [], "collapsed": )" + c.collapsed + "}";
    EXPECT_EQ(from_value(text).value().collapsed, c.ids) << c.collapsed;
    EXPECT_EQ(json::from_text<DmCategories>(text).value().collapsed, c.ids) << c.collapsed;
  }
}

TEST(DmCategoriesRead, WrittenForm) {
  DmCategories categories =
      from_value(
          R"({"categories": [{"id": "w", "name": "Work"}], "assignments": {"d": "w"},
          "collapsed": ["w", "x", "w"]})")
          .value();
  EXPECT_EQ(json::to_text(categories),
            R"({"categories":[{"id":"w","name":"Work"}],"assignments":{"d":"w"},)"
            R"("collapsed":{"w":true,"x":true}})");
  EXPECT_EQ(json::from_text<DmCategories>(json::to_text(categories)).value().collapsed,
            (std::vector<std::string>{"w", "x"}));
}

TEST(DmCategoriesBuiltin, AddedInFront) {
  struct Case {
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {{}, {"me", "all"}},
      {{"all", "work"}, {"me", "all", "work"}},
      {{"me", "work"}, {"all", "me", "work"}},
      {{"work", "all", "me"}, {"work", "all", "me"}},
      {{"all", "all"}, {"me", "all", "all"}},
  };
  for (const auto& c : cases) {
    DmCategories categories;
    for (const auto& id : c.before)
      categories.categories.push_back({id, "n"});
    categories.ensure_builtin();
    EXPECT_EQ(ids(categories), c.after);
  }
  DmCategories fresh;
  fresh.ensure_builtin();
  EXPECT_EQ(fresh.categories[0], (DmCategory{"me", ""}));
}

TEST(PeerLevels, Gathered) {
  const std::vector<StoredEntry> entries = {
      {"peerVolume:abc", "0.8"},  {"peerVolume:loud", "loud"},
      {"peerVolume:inf", "inf"},  {"peerVolume:nan", "NaN"},
      {"peerVolume:sp", " 0.8"},  {"peerVolume:", "1"},
      {"peerVolume:neg", "-2e1"}, {"peerVolume:plus", "+3"},
      {"peerVolume:pp", "+-3"},   {"peerVoiceDb:x", "-40"},
      {"peerVol", "1"},           {"peerVolume:half", "1."},
      {"peerVolume:hex", "0x10"},
  };
  EXPECT_EQ(json::dump(gather_peer_levels(entries, kPeerVolumePrefix)),
            R"({"abc":0.8,"":1.0,"neg":-20.0,"plus":3.0,"half":1.0})");
  EXPECT_EQ(json::dump(gather_peer_levels(entries, kPeerVoiceDbPrefix)), R"({"x":-40.0})");
}

}  // namespace
}  // namespace tivak::core
