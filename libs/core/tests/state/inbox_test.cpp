#include <gtest/gtest.h>

#include "core/state/inbox.hpp"
#include "core/state/message_preview.hpp"
#include "core/state/notification_pref.hpp"
#include "core/state/state.hpp"
#include "core/state/unread_marks.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;

api::RawNotification raw(std::string type, std::string payload, std::string created = "") {
  api::RawNotification n;
  n.id = "n";
  n.type = std::move(type);
  n.payload = *json::parse(payload);
  n.created_at = std::move(created);
  return n;
}

TEST(InboxNoticeFromRaw, KeepsOnlyUsableNotices) {
  const std::vector<std::pair<api::RawNotification, bool>> cases = {
      {raw("mention", R"({"channelId":"c","messageId":"m"})"), true},
      {raw("Mention", R"({"channelId":"c","messageId":"m"})"), false},
      {raw("reply", R"({"channelId":"c","messageId":"m"})"), false},
      {raw("mention", R"({"channelId":"c","messageId":""})"), false},
      {raw("mention", R"({"channelId":"c"})"), false},
      {raw("voice_invite", R"({"channelId":""})"), false},
      {raw("voice_invite", R"({"channelId":7})"), false},
      {raw("voice_invite", R"(["c"])"), false},
      {raw("voice_invite", R"({"channelId":"c"})"), true},
  };
  for (const auto& [notification, kept] : cases) {
    EXPECT_EQ(InboxNotice::from_raw(notification).has_value(), kept)
        << notification.type << " " << json::dump(notification.payload);
  }
}

TEST(InboxNoticeFromRaw, FieldsAndDefaults) {
  auto n = raw("mention", R"({"channelId":"c","messageId":"m","authorNickname":5,
                              "channelName":"","serverName":"S"})",
               "2026-01-02T03:04:05Z");
  n.server_id = "";
  n.read_at = "later";
  const auto notice = *InboxNotice::from_raw(n);
  const auto& mention = std::get<MentionNotice>(notice.kind);
  EXPECT_EQ(mention.channel_type, "Text");
  EXPECT_EQ(mention.preview, "");
  EXPECT_FALSE(mention.author_nickname);  // a number where a text belongs is absent
  EXPECT_FALSE(mention.channel_name);     // so is an empty text
  EXPECT_EQ(mention.server_name, "S");
  EXPECT_FALSE(notice.server_id);
  EXPECT_EQ(notice.created_at, 1'767'323'045'000'000);
  EXPECT_EQ(notice.read_at, 0);  // not a time: the epoch
  EXPECT_EQ(notice.channel_id(), "c");
}

TEST(InboxSortTrim, NewestFirstStableAtMostFifty) {
  Inbox inbox;
  for (int i = 0; i < 51; ++i) {
    auto& notice = inbox.notifications.emplace_back();
    notice.id = std::to_string(i);
    notice.created_at = 1000 + i;
  }
  inbox.notifications[10].created_at = 0;  // a time that did not read sorts as 1970
  inbox.notifications[20].created_at = 1000 + 30;
  inbox.sort_trim();
  ASSERT_EQ(inbox.notifications.size(), 50u);
  EXPECT_EQ(inbox.notifications.front().id, "50");
  EXPECT_EQ(inbox.notifications.back().id, "0");  // the 1970 notice is the one cut
  // Two of the same time keep the order in which they were appended.
  const auto at = [&](const std::string& id) {
    return std::find_if(inbox.notifications.begin(), inbox.notifications.end(),
                        [&](const InboxNotice& n) { return n.id == id; }) -
           inbox.notifications.begin();
  };
  EXPECT_LT(at("20"), at("30"));
}

TEST(UnreadMarksBump, MarkAndAdd) {
  UnreadMarks marks;
  marks.set("seven", 7);
  marks.bump("seven", UnreadMarks::Bump::mark, 99);
  EXPECT_EQ(marks.counts.at("seven"), 7u);
  marks.bump("new", UnreadMarks::Bump::mark, 0);
  EXPECT_EQ(marks.counts.at("new"), 1u);
  marks.bump("zero", UnreadMarks::Bump::add, 0);
  EXPECT_FALSE(marks.counts.contains("zero"));
  marks.bump("seven", UnreadMarks::Bump::add, 3);
  EXPECT_EQ(marks.counts.at("seven"), 10u);
  marks.bump("seven", UnreadMarks::Bump::add, 0xFFFFFFFFu);
  EXPECT_EQ(marks.counts.at("seven"), 0xFFFFFFFFu);  // stops at the top instead of wrapping
  EXPECT_TRUE(marks.remove("seven"));
  EXPECT_FALSE(marks.remove("seven"));
}

TEST(NotificationPref, MutedServerWinsOtherwiseTheChannel) {
  using L = NotificationLevel;
  const auto pref = [](std::optional<L> server, std::optional<L> channel, bool with_server) {
    Settings settings;
    if (server) settings.server_notification_prefs["s"] = *server;
    if (channel) settings.channel_notification_prefs["c"] = *channel;
    return notification_pref(
        settings, with_server ? std::optional<std::string_view>("s") : std::nullopt, "c");
  };
  EXPECT_EQ(pref(L::muted, L::all, true), L::muted);
  EXPECT_EQ(pref(L::mentions, L::all, true), L::all);
  EXPECT_EQ(pref(L::mentions, std::nullopt, true), L::mentions);
  EXPECT_EQ(pref(std::nullopt, L::mentions, true), L::mentions);
  EXPECT_EQ(pref(L::muted, L::mentions, false), L::mentions);
  EXPECT_EQ(pref(std::nullopt, std::nullopt, true), L::all);
}

TEST(MessagePreviewFromParts, KindsLinksTextsAndFiles) {
  using K = MessagePreview::Kind;
  constexpr std::string_view host = "media.gifs.test";
  const auto kind_of = [&](std::optional<std::string_view> text, std::uint32_t files,
                           PreviewKind kind = PreviewKind::none) {
    return MessagePreview::from_parts(text, files, kind, host);
  };
  EXPECT_EQ(kind_of("hello", 0, PreviewKind::joined).kind, K::joined);
  EXPECT_EQ(kind_of("hello", 0, PreviewKind::other).kind, K::other);
  EXPECT_EQ(kind_of(" \u00a0https://MEDIA.gifs.test/a.gif\n", 0).kind, K::gif);
  EXPECT_EQ(kind_of("https://media.gifs.test/a.gif", 0, PreviewKind::call).kind, K::gif);
  const auto worded = kind_of(" https://media.gifs.test/a.gif wow", 0);
  EXPECT_EQ(worded, (MessagePreview{K::text, " https://media.gifs.test/a.gif wow", 0}));
  EXPECT_EQ(kind_of("https://other.test/a.gif", 0).kind, K::text);
  EXPECT_EQ(kind_of("", 3), (MessagePreview{K::files, "", 3}));
  EXPECT_EQ(kind_of(std::nullopt, 0).kind, K::nothing);
  EXPECT_EQ(MessagePreview::from_parts("file:///x", 0, PreviewKind::none, "").kind, K::text);
}

TEST(StateShowCallPrompt, OncePerChannelWithTheRingToast) {
  State state;
  CallPrompt prompt;
  prompt.channel_id = "c";
  prompt.channel_name = "Room";
  prompt.server_id = "s";
  prompt.inviter_nickname = "Ann";
  state.show_call_prompt(prompt);
  ASSERT_EQ(state.changes.size(), 2u);
  EXPECT_EQ(state.changes[0], Change::plain(ChangeKind::app));
  const ToastChange* toast = state.changes[1].toast_content();
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->kind, 12);
  EXPECT_EQ(toast->server, "s");
  EXPECT_EQ(toast->channel, "c");
  EXPECT_EQ(toast->author, "Ann");
  EXPECT_EQ(toast->text, "Room");
  EXPECT_FALSE(toast->icon);
  EXPECT_TRUE(toast->names.empty());
  EXPECT_FALSE(toast->count);

  state.changes.clear();
  prompt.channel_name = "Other name";
  state.show_call_prompt(prompt);
  EXPECT_TRUE(state.changes.empty());
  EXPECT_EQ(state.app.pending_voice_invite->channel_name, "Room");
}

TEST(StateRecordChange, DropFlagAndPendingDuplicates) {
  State state;
  state.record_change(false, Change::about(ChangeKind::messages, "c"));
  state.record_change(false, Change::about(ChangeKind::messages, "c"));
  state.record_change(true, Change::plain(ChangeKind::app));
  EXPECT_EQ(state.changes, std::vector<Change>{Change::about(ChangeKind::messages, "c")});
}

TEST(ServersRemoveEmoji, EveryCopyGoes) {
  ServersState servers;
  for (const auto* id : {"a", "b", "a"})
    servers.available_emojis.emplace_back().id = id;
  EXPECT_TRUE(servers.remove_available_emoji("a"));
  ASSERT_EQ(servers.available_emojis.size(), 1u);
  EXPECT_FALSE(servers.remove_available_emoji("a"));
}

}  // namespace
}  // namespace tivak::core
