#include <gtest/gtest.h>

#include "core/state/user_activity.hpp"

namespace tivak::core {
namespace {

UserActivity words(std::string text) {
  return {WordsActivity{std::move(text)}};
}
UserActivity music(std::string title, std::optional<std::string> artist = {}) {
  return {MusicActivity{std::move(title), std::move(artist), std::nullopt}};
}
UserActivity game(std::string name) {
  return {GameActivity{std::move(name), {}, {}, {}}};
}

TEST(UserActivityFromJson, ReadsBothFormsAndFoldsEveryFailureIntoNone) {
  const std::vector<std::pair<std::optional<std::string>, std::optional<UserActivity>>> cases = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"null", std::nullopt},
      {R"({"kind":"words","text":"afk"})", words("afk")},
      {R"(["words","afk"])", words("afk")},
      {R"({"text":"afk","other":[1,{"x":2}],"kind":"words"})", words("afk")},
      {R"({"kind":"music","title":"Song","artist":null})", music("Song")},
      {R"({"kind":"music","title":"Song","artist":"Band"})", music("Song", "Band")},
      {R"({"kind":"music","artist":"Band"})", std::nullopt},
      {R"({"kind":"game","name":"A","name":"B"})", std::nullopt},
      {R"({"kind":"words","kind":"words","text":"x"})", std::nullopt},
      {R"({"text":"x"})", std::nullopt},
      {R"({"kind":"Words","text":"x"})", std::nullopt},
      {R"({"kind":"dance","text":"x"})", std::nullopt},
      {R"({"kind":3,"text":"x"})", std::nullopt},
      {R"({"kind":"words","text":5})", std::nullopt},
      {R"({"kind":"words","text":null})", std::nullopt},
      {R"(["game","A"])", std::nullopt},
      {R"(["game","A",null,null,null])", game("A")},
      {R"(["words","a","b"])", std::nullopt},
      {R"(["words"])", std::nullopt},
      {R"([])", std::nullopt},
      {R"("words")", std::nullopt},
      {"{\"kind\":\"words\",\"text\":\"x\"} \n\t\r", words("x")},
      {R"({"kind":"words","text":"x"} x)", std::nullopt},
      {R"({"kind":"words","text":"x"})"
       "\f",
       std::nullopt},
      {R"({"kind":"words","text":"x")", std::nullopt},
      // A set-aside key of another kind is skipped, whatever its value.
      {R"({"kind":"words","text":"x","name":5})", words("x")},
      // An escaped key still names its field.
      {R"({"kind":"words","t\u0065xt":"x"})", words("x")},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(UserActivity::from_json(text), expected) << text.value_or("(absent)");
  }
}

TEST(UserActivityFromJson, EqualityIsKindAndTexts) {
  EXPECT_EQ(words("x"), words("x"));
  EXPECT_NE(words("x"), words("y"));
  EXPECT_NE(music("x"), game("x"));
  EXPECT_NE(music("x"), music("x", ""));
}

}  // namespace
}  // namespace tivak::core
