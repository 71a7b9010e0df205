// Unread mentions, channels that need attention, member name colours.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/demo/attention.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

InboxNotice mention(std::string id, std::optional<std::string> server, std::string channel,
                    bool read = false) {
  InboxNotice notice;
  notice.id = std::move(id);
  notice.server_id = std::move(server);
  if (read) notice.read_at = 1;
  MentionNotice kind;
  kind.channel_id = std::move(channel);
  notice.kind = kind;
  return notice;
}

InboxNotice voice_invite(std::string server, std::string channel) {
  InboxNotice notice;
  notice.server_id = std::move(server);
  VoiceInviteNotice kind;
  kind.channel_id = std::move(channel);
  notice.kind = kind;
  return notice;
}

TEST(MentionCounts, OnlyUnreadMentionsWithAServer) {
  Inbox inbox;
  inbox.notifications = {mention("1", "s", "c"), mention("2", "s", "c"),
                         mention("3", "s", "d", true), mention("4", std::nullopt, "e"),
                         voice_invite("s", "v")};
  const auto counts = mention_counts(inbox);
  EXPECT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts.at("c"), 2u);
}

TEST(ChannelsNeedingAttention, LevelsDecide) {
  State state;
  for (const char* channel : {"zero", "all", "quiet", "asked", "muted", "loose"}) {
    state.unread.set(channel, std::string_view(channel) == "zero" ? 0 : 3);
  }
  for (const char* channel : {"zero", "all", "quiet", "asked", "muted"}) {
    state.channels.server_map.insert_or_assign(channel, "s");
  }
  state.settings.channel_notification_prefs["quiet"] = NotificationLevel::mentions;
  state.settings.channel_notification_prefs["asked"] = NotificationLevel::mentions;
  state.settings.channel_notification_prefs["muted"] = NotificationLevel::muted;
  state.settings.channel_notification_prefs["loose"] = NotificationLevel::all;
  state.inbox.notifications = {mention("1", "s", "asked")};
  auto channels = channels_needing_attention(state);
  std::sort(channels.begin(), channels.end());
  EXPECT_EQ(channels, (std::vector<std::string>{"all", "asked", "loose"}));
}

TEST(MemberColour, HighestColouredRoleWins) {
  State state;
  auto role = [](std::string id, std::optional<std::string> color, std::int32_t position,
                 bool is_default = false) {
    api::Role r;
    r.id = std::move(id);
    r.color = std::move(color);
    r.position = position;
    r.is_default = is_default;
    return r;
  };
  state.servers.roles_by_server["s"] = {role("everyone", "#000000", 0, true),
                                        role("low", "#111111", 1), role("plain", std::nullopt, 2),
                                        role("high", "#222222", 3), role("twin", "#333333", 3)};
  auto member = [&](std::string user, std::vector<std::string> roles) {
    MemberRecord record;
    record.user_id = std::move(user);
    record.role_ids = std::move(roles);
    state.members.cache["s"].push_back(share(std::move(record)));
  };
  member("both", {"low", "twin", "high"});
  member("default", {"everyone"});
  member("stranger", {"unknown"});
  member("none", {});
  EXPECT_EQ(member_colour(state, "s", "both"), "#222222");
  EXPECT_FALSE(member_colour(state, "s", "default"));
  EXPECT_FALSE(member_colour(state, "s", "stranger"));
  EXPECT_FALSE(member_colour(state, "s", "none"));
  EXPECT_FALSE(member_colour(state, "s", "absent"));
  EXPECT_FALSE(member_colour(state, "other", "both"));
}

}  // namespace
}  // namespace tivak::core
