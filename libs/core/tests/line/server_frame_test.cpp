#include <gtest/gtest.h>

#include "core/line/server_frame.hpp"
#include "line/record_cases.hpp"

namespace tivak::core::line::testing {
namespace {

const std::string kRetry = R"("retry":{"cap":1,"later":2,"after":3})";
std::string ready(const std::string& version, const std::string& more = "") {
  return R"({"t":"ready","v":)" + version +
         R"(,"id":"s1","s":{"1":5,"7":9},"replay":30,"silence":45,)" + kRetry + R"(,"media":"m")" +
         more + "}";
}

TEST(ServerFrames, ReadyTable) {
  check_cases<Ready>({
      {"the required keys", ready("2"), "ok"},
      {"another version", ready("3"), "protocol version 3, this build speaks 2"},
      {"version as a string", ready("\"2\""), R"(invalid type: string "2", expected u64)"},
      {"no retry", R"({"v":2,"id":"s","s":{},"replay":0,"silence":0,"media":"m"})",
       "missing field `retry`"},
      {"retry null", ready("2", R"(,"retry":null)"), "duplicate field `retry`",
       "invalid type: null, expected struct Retry"},
      {"budget null", ready("2", R"(,"budget":null)"), "ok"},
      {"budget without edits",
       ready("2", R"(,"budget":{"calls":1,"burst":2,"serverCalls":3,"channelLines":4})"),
       "missing field `edits`"},
      {"g null", ready("2", R"(,"g":null)"), "invalid type: null, expected a sequence"},
      {"s key a letter",
       R"({"v":2,"id":"s","s":{"a":1},"replay":0,"silence":0,)" + kRetry + R"(,"media":"m"})",
       R"(invalid type: string "a", expected u64)"},
      {"s key negative",
       R"({"v":2,"id":"s","s":{"-1":1},"replay":0,"silence":0,)" + kRetry + R"(,"media":"m"})",
       "invalid value: integer `-1`, expected u64"},
      {"s key with a space",
       R"({"v":2,"id":"s","s":{" 1":1},"replay":0,"silence":0,)" + kRetry + R"(,"media":"m"})",
       R"(invalid type: string " 1", expected u64)"},
      {"array form", R"([2,"s",{},[],null,0,0,[1,2,3],"m"])", "ok"},
      {"array short of media", R"([2,"s",{},[],null,0,0,[1,2,3]])", length_failure(8, "Ready", 12)},
  });
  const auto r = read_both<Ready>(ready("2"));
  EXPECT_TRUE(r.g.empty());
  EXPECT_FALSE(r.e || r.gateway || r.slices || r.budget);
  ASSERT_EQ(r.s.size(), 2u);
  EXPECT_EQ(r.s[1], (std::pair<std::uint64_t, std::uint64_t>{7, 9}));
  EXPECT_EQ(r.retry, (Retry{1, 2, 3}));
}

TEST(ServerFrames, AnswerErrorAndFollowTable) {
  check_cases<AnswerFrame>({
      {"v null", R"({"r":7,"v":null})", "ok"},
      {"extra keys", R"({"r":7,"t":"x","v":[1]})", "ok"},
      {"r negative", R"({"r":-1})", "invalid value: integer `-1`, expected u32"},
  });
  EXPECT_FALSE(read_both<AnswerFrame>(R"({"r":7,"v":null})").v);
  check_cases<ErrorFrame>({
      {"named values", R"({"r":1,"e":"failed","why":"too_late"})", "ok"},
      {"no e", R"({"r":1})", "missing field `e`"},
      {"limit a float", R"({"r":1,"e":"limited","limit":2.5,"budget":"serverCalls"})", "ok"},
      {"wait above", R"({"r":1,"e":"limited","wait":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
  });
  const auto failed =
      read_both<ErrorFrame>(R"({"r":1,"e":"failed","why":"too_late","rule":"short"})");
  EXPECT_EQ(failed.e, ErrorKind::failed);
  EXPECT_EQ(*failed.why, Why::too_late);
  EXPECT_EQ(*failed.rule, Rule::too_short);
  const auto other = read_both<ErrorFrame>(R"({"r":1,"e":"gone away","why":"later","limit":3})");
  EXPECT_EQ(other.e.text(), "gone away");
  EXPECT_EQ(other.why->text(), "later");
  EXPECT_EQ(other.limit, 3.0);
  check_cases<FollowFrame>({
      {"c twice", R"({"c":1,"c":2,"n":3})", "duplicate field `c`", "ok"},
      {"no n", R"({"c":1})", "missing field `n`"},
  });
  check_cases<UnfollowFrame>({{"n passed over", R"({"c":1,"n":2})", "ok"}});
}

}  // namespace
}  // namespace tivak::core::line::testing
