#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/wisps/avatar_url.hpp"

namespace tivak::core::media {
namespace {

constexpr const char* kUser = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* kBase = "https://media.example.test";
constexpr const char* kLocal = "http://127.0.0.1:5231/media";

TEST(AvatarUrl, BuildsFromCheckedReferences) {
  struct Case {
    std::optional<const char*> reference;
    std::optional<const char*> base;
    std::optional<std::string> address;
  };
  const std::string base = kBase;
  for (const Case& c : {
           // Whole addresses pass as they are, even without a media address.
           Case{"https://cdn.example.test/a.png?x=1", std::nullopt,
                "https://cdn.example.test/a.png?x=1"},
           Case{"HTTPS://cdn.example.test/a.png", kBase, "HTTPS://cdn.example.test/a.png"},
           // Version stamps and default pictures.
           Case{"1712", kBase, base + "/" + kUser + "?v=1712"},
           Case{"blurple", kBase, base + "/default-avatars/blurple.png"},
           Case{"12a4", kBase, base + "/default-avatars/12a4.png"},
           Case{"pic-2_b.v1", kBase, base + "/default-avatars/pic-2_b.v1.png"},
           Case{"7", "https://media.example.test/",
                "https://media.example.test//" + std::string(kUser) + "?v=7"},
           Case{"7", kLocal, std::string(kLocal) + "/" + kUser + "?v=7"},
           // Nothing to build from.
           Case{std::nullopt, kBase, std::nullopt},
           Case{"", kBase, std::nullopt},
           Case{"1712", std::nullopt, std::nullopt},
           Case{"blurple", std::nullopt, std::nullopt},
       }) {
    const std::optional<std::string_view> reference = c.reference;
    const std::optional<std::string_view> media_base = c.base;
    EXPECT_EQ(avatar_url(kUser, reference, media_base), c.address)
        << c.reference.value_or("(none)") << " on " << c.base.value_or("(none)");
  }
}

TEST(AvatarUrl, RefusesUncheckedReferences) {
  struct Case {
    const char* reference;
    std::optional<const char*> base;
  };
  for (const Case& c : {
           // Plain http reaches out only to a loopback test service.
           Case{"http://cdn.example.test/a.png", kBase},
           Case{"http://127.0.0.1:9/a.png", kBase},
           Case{"http://127.0.0.1:9/a.png", std::nullopt},
           Case{"http://cdn.example.test/a.png", kLocal},
           Case{"javascript://%0aalert(1)", kBase},
           Case{"file:///etc/passwd", kBase},
           Case{"https://", kBase},
           Case{"https://cdn.example.test/a b.png", kBase},
           Case{"https://cdn.example.test/\"onload=", kBase},
           // Names that would leave their path segment, or need escaping.
           Case{"../../api/users/me", kBase},
           Case{"a/b", kBase},
           Case{"a?x=1", kBase},
           Case{"a b", kBase},
           Case{"\u0661\u0662", kBase},  // Arabic-Indic digits are no version stamp either
           // The media address itself must pass the same rule.
           Case{"1712", "http://media.example.test"},
           Case{"blurple", "http://127.0.0.1@evil.example.test"},
           Case{"blurple", "media.example.test"},
       }) {
    const std::optional<std::string_view> media_base = c.base;
    EXPECT_EQ(avatar_url(kUser, c.reference, media_base), std::nullopt)
        << c.reference << " on " << c.base.value_or("(none)");
  }
  EXPECT_EQ(avatar_url("../x", "12", kBase), std::nullopt);

  // A loopback test service may hand out loopback http addresses.
  EXPECT_EQ(avatar_url(kUser, "http://localhost:5231/a.png", kLocal),
            "http://localhost:5231/a.png");
  EXPECT_EQ(avatar_url(kUser, "http://[::1]:5231/a.png", "http://localhost:5231"),
            "http://[::1]:5231/a.png");
}

}  // namespace
}  // namespace tivak::core::media
