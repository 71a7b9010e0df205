#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/api_rest/channel_record.hpp"
#include "core/api_rest/voice_roster.hpp"
#include "rest_reading.hpp"

namespace tivak::core {
namespace {

using testing::by_value;
using testing::outcome;
using testing::shape_outcome;

struct Case {
  const char* name;
  std::string text;
  std::string expect;
};

RestResult<ChannelRecord> convert_channel(const std::string& answer) {
  return to_core(base::json::from_text<api::Channel>(answer).value());
}

TEST(ChannelRecordConversion, AnswerTable) {
  const std::vector<Case> cases = {
      {"kind 7 reads as 0", R"({"id":"c","name":"n","type":7,"serverId":"s"})", "ok"},
      {"no server", R"({"id":"c","name":"n","type":1})",
       "decode: an answer's shape: invalid type: null, expected a string"},
      {"server null", R"({"id":"c","name":"n","serverId":null})",
       "decode: an answer's shape: invalid type: null, expected a string"},
      {"no id converts empty", R"({"serverId":"s"})", "ok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shape_outcome(convert_channel(c.text)), c.expect);
  }
  EXPECT_EQ(convert_channel(R"({"type":7,"serverId":"s"})")->type, 0);
  EXPECT_EQ(convert_channel(R"({"type":3,"serverId":"s"})")->type, 3);

  struct Access {
    std::string value;
    std::optional<ChannelAccess> access;
  };
  for (const auto& a : std::vector<Access>{{R"("read")", ChannelAccess::read},
                                           {R"("locked")", ChannelAccess::locked},
                                           {R"("hidden")", ChannelAccess::hidden},
                                           {R"("public")", std::nullopt},
                                           {R"("Locked")", std::nullopt},
                                           {"null", std::nullopt}}) {
    SCOPED_TRACE(a.value);
    EXPECT_EQ(convert_channel(R"({"serverId":"s","access":)" + a.value + "}")->access, a.access);
  }

  const auto lists =
      convert_channel(R"({"serverId":"s","roles":null,"speakers":null,"call":null})");
  EXPECT_TRUE(lists->roles.empty());
  EXPECT_TRUE(lists->readers.empty());
  EXPECT_FALSE(lists->speakers);
  EXPECT_FALSE(lists->call);
  const auto set = convert_channel(R"({"serverId":"s","speakers":[],"call":true,"readers":["r"]})");
  EXPECT_EQ(set->speakers, std::vector<std::string>{});
  EXPECT_TRUE(set->call);
  EXPECT_EQ(set->readers, std::vector<std::string>{"r"});

  const auto list =
      base::json::from_text<std::vector<api::Channel>>(R"([{"serverId":"s","type":0},{"type":1}])");
  EXPECT_EQ(shape_outcome(to_core(*list)),
            "decode: an answer's shape: invalid type: null, expected a string");
}

TEST(ChannelRecordReading, CoreRules) {
  const std::vector<Case> cases = {
      {"access a number", R"({"id":"c","name":"n","type":0,"serverId":"s","access":1})",
       "invalid type: integer `1`, expected a string"},
      {"kind 256", R"({"id":"c","name":"n","type":256,"serverId":"s"})",
       "invalid value: integer `256`, expected u8"},
      {"kind missing", R"({"id":"c","name":"n","serverId":"s"})", "missing field `type`"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_value<ChannelRecord>(c.text)), c.expect);
  }
}

TEST(VoiceRosterConversion, RowsCarryOverAndNoCameraIsOff) {
  const auto answer = base::json::from_text<api::VoiceParticipants>(
      R"({"peers":{"c1":[{"userId":"u1","isCameraOn":true},{"userId":"u2"}]},)"
      R"("invitations":{"c1":[{"channelId":"c1","inviteeId":"u3","expiresAtMs":-5}]},)"
      R"("activeSince":{"c1":1714557600000}})");
  ASSERT_TRUE(answer);
  const auto roster = to_core(*answer);
  ASSERT_TRUE(roster) << roster.error().text();
  ASSERT_EQ(roster->peers.size(), 1u);
  EXPECT_EQ(roster->peers[0].second,
            (std::vector<VoicePeerRow>{{"u1", std::nullopt, false, true, std::nullopt},
                                       {"u2", std::nullopt, false, false, std::nullopt}}));
  EXPECT_EQ(roster->invitations[0].second.front().expires_at_ms, -5);
  EXPECT_EQ(*roster->active_since.find_value("c1"), 1714557600000);

  EXPECT_EQ(*to_core(api::VoiceParticipants{}), VoiceParticipants{});
}

TEST(VoiceRosterReading, CoreRowRules) {
  const std::vector<Case> cases = {
      {"no user", R"({"displayName":"Ann"})", "missing field `userId`"},
      {"camera null", R"({"userId":"u","isCameraOn":null})",
       "invalid type: null, expected a boolean"},
      {"camera absent", R"({"userId":"u"})", "ok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(by_value<VoicePeerRow>(c.text)), c.expect);
  }
}

}  // namespace
}  // namespace tivak::core
