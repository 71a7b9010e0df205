#include "core/records/clip.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tivak::core {
namespace {

namespace json = base::json;

TEST(ClipWritten, OnlyRequiredFieldsGiveAllTenKeys) {
  ClipDto clip;
  clip.id = "c1";
  clip.url = "https://clips/c1";
  clip.created_at = "2024-05-01 noon";
  const std::string want =
      R"({"id":"c1","url":"https://clips/c1","contentType":null,"sizeMb":null,)"
      R"("durationSeconds":null,"name":null,"game":null,"createdAt":"2024-05-01 noon",)"
      R"("shareUrl":null,"thumbnailUrl":null})";
  EXPECT_EQ(json::dump(json::to_value(clip)), want);
  EXPECT_EQ(json::to_text(clip), want);
}

TEST(ClipWritten, FloatsKeepAFractionAndNotFiniteIsNull) {
  const std::vector<std::pair<double, std::string>> cases = {
      {12, "12.0"},
      {3, "3.0"},
      {0.25, "0.25"},
      {std::nan(""), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& [number, want] : cases) {
    ClipDto clip;
    clip.id = "c";
    clip.url = "u";
    clip.size_mb = number;
    clip.duration_seconds = number;
    clip.created_at = "t";
    const std::string text = json::dump(json::to_value(clip));
    EXPECT_NE(text.find(R"("sizeMb":)" + want + R"(,"durationSeconds":)" + want + ","),
              std::string::npos)
        << text;
    EXPECT_EQ(json::to_text(clip), text);
  }
}

TEST(ClipWritten, AllFieldsInDeclaredOrder) {
  const ClipDto clip{"c", "u", "video/mp4", 4.5, 30, "ace", "g", "t", "s", "p"};
  EXPECT_EQ(json::to_text(clip),
            R"({"id":"c","url":"u","contentType":"video/mp4","sizeMb":4.5,)"
            R"("durationSeconds":30.0,"name":"ace","game":"g","createdAt":"t","shareUrl":"s",)"
            R"("thumbnailUrl":"p"})");
}

}  // namespace
}  // namespace tivak::core
