#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "both_roads.hpp"
#include "core/line/records/wisp/grants.hpp"

namespace tivak::core::line {
namespace {

using wisp_testing::fails;
using wisp_testing::reads;
using wisp_testing::written;

TEST(WispGrantNames, KnownNamesMatchExactlyAndOthersAreHeld) {
  auto permissions = reads<std::vector<GrantPermission>>(R"(["pinMessages", "banMembers"])");
  ASSERT_TRUE(permissions);
  ASSERT_EQ(permissions->size(), 2u);
  EXPECT_FALSE((*permissions)[0].is_known());
  EXPECT_EQ((*permissions)[0].text(), "pinMessages");
  EXPECT_EQ((*permissions)[1], GrantPermissionName::ban_members);

  auto does = reads<std::vector<Does>>(R"(["React", "react", "react"])");
  ASSERT_TRUE(does);
  ASSERT_EQ(does->size(), 3u);
  EXPECT_FALSE((*does)[0].is_known());
  EXPECT_EQ((*does)[1], DoesName::react);
  EXPECT_EQ(written(*does), R"(["React","react","react"])");

  auto hears = reads<std::vector<Hears>>(R"(["shape", "Members", "messages", "voice"])");
  ASSERT_TRUE(hears);
  EXPECT_EQ((*hears)[0], HearsName::shape);
  EXPECT_EQ((*hears)[1].text(), "Members");
  EXPECT_FALSE((*hears)[1].is_known());
  EXPECT_EQ((*hears)[3], HearsName::voice);

  const std::string all_permissions =
      R"(["manageChannels","manageRoles","manageEmojis","kickMembers","manageMessages",)"
      R"("moveMembers","banMembers","createInvites","manageInvites"])";
  auto every = reads<std::vector<GrantPermission>>(all_permissions);
  ASSERT_TRUE(every);
  for (std::size_t i = 0; i < every->size(); ++i) {
    EXPECT_EQ((*every)[i], static_cast<GrantPermissionName>(i));
  }
  EXPECT_EQ(written(*every), all_permissions);

  fails<std::vector<Hears>>(R"(["voice", 3])", "invalid type: integer `3`, expected a string");
  fails<std::vector<Hears>>("null", "invalid type: null, expected a sequence");
  fails<std::vector<Does>>(R"("post")", R"(invalid type: string "post", expected a sequence)");
}

TEST(WispTallyCounts, UnsignedSixtyFourBitCountsByAction) {
  auto counts = reads<TallyCounts>(R"({"up": 0, "down": 18446744073709551615, "up": 3})");
  ASSERT_TRUE(counts);
  ASSERT_EQ(counts->size(), 2u);
  EXPECT_EQ((*counts)[0], (std::pair<std::string, std::uint64_t>{"up", 3}));
  EXPECT_EQ((*counts)[1].second, 18446744073709551615u);
  EXPECT_EQ(written(*counts), R"({"up":3,"down":18446744073709551615})");

  struct Case {
    const char* json;
    const char* message;
  };
  for (const Case& c : {
           Case{R"({"up": 2.0})", "invalid type: floating point `2.0`, expected u64"},
           Case{R"({"up": -1})", "invalid value: integer `-1`, expected u64"},
           Case{R"({"up": 18446744073709551616})",
                "invalid type: floating point `18446744073709551616.0`, expected u64"},
           Case{R"({"up": "1"})", R"(invalid type: string "1", expected u64)"},
           Case{R"({"up": null})", "invalid type: null, expected u64"},
           Case{"null", "invalid type: null, expected a map"},
           Case{"[]", "invalid type: sequence, expected a map"},
       }) {
    fails<TallyCounts>(c.json, c.message);
  }
}

}  // namespace
}  // namespace tivak::core::line
