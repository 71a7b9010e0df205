// Notifications addressed to the user: the inbox, and the toast of a mention.

#include <algorithm>
#include <utility>

#include "core/apply/appliers.hpp"
#include "core/apply/apply_common.hpp"
#include "core/apply/toast_text.hpp"
#include "core/operations/read_marks.hpp"
#include "core/state/channel_removal.hpp"
#include "core/state/notification_pref.hpp"
#include "core/state/timestamp.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;

const json::Value* member_of(const json::Value& payload, std::string_view key) {
  if (!payload.is_object()) return nullptr;
  for (const auto& [k, v] : payload.get_ref<const json::Object&>()) {
    if (k == key) return &v;
  }
  return nullptr;
}

std::optional<std::string> text_member(const json::Value& payload, std::string_view key) {
  const json::Value* value = member_of(payload, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// The number of files of the mentioned message; 0 unless a non-negative integer that fits.
std::uint32_t file_count(const json::Value& payload) {
  const json::Value* value = member_of(payload, "attachments");
  if (!value || !value->is_number_integer()) return 0;
  if (value->is_number_unsigned()) {
    const auto n = value->get<std::uint64_t>();
    return n > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(n);
  }
  const auto n = value->get<std::int64_t>();
  if (n < 0) return 0;
  return n > static_cast<std::int64_t>(UINT32_MAX) ? UINT32_MAX : static_cast<std::uint32_t>(n);
}

bool read_ids(State& state, const std::vector<std::string>& ids, std::int64_t now) {
  bool changed = false;
  for (auto& entry : state.inbox.notifications) {
    if (entry.read_at) continue;
    if (std::find(ids.begin(), ids.end(), entry.id) == ids.end()) continue;
    entry.read_at = now * 1000;
    changed = true;
  }
  return changed;
}

}  // namespace

void apply_notification(EventContext& ctx, line::Notification notification) {
  State& state = ctx.state;
  const auto channel = text_member(notification.payload, "channelId");
  if (is_removed(state, channel.value_or(""))) return;

  const std::string id = text_of(notification.id);
  const auto server = text_of(notification.server);
  api::RawNotification raw;
  raw.id = id;
  raw.type = notification.type;
  raw.server_id = server;
  raw.payload = notification.payload;
  raw.created_at = timestamp_text(static_cast<Timestamp>(notification.at));
  if (auto entry = InboxNotice::from_raw(raw)) {
    auto& list = state.inbox.notifications;
    std::erase_if(list, [&](const InboxNotice& n) { return n.id == id; });
    list.insert(list.begin(), std::move(*entry));
    state.inbox.sort_trim();
    state.record(ChangeKind::inbox);
  }

  if (notification.type != "mention" || !channel) return;
  if (state.is_viewing(*channel)) {
    auto ids = stamp_read(state.inbox, *channel, ctx.now);
    if (ids.empty()) return;
    state.record(ChangeKind::inbox);
    ctx.push(ReadNotifications{std::move(ids)});
    return;
  }

  if (server && notification_pref(state.settings, *server, *channel) == NotificationLevel::muted)
    return;
  auto toast = toast_of(server ? ToastKind::mention : ToastKind::dm);
  toast.server = server;
  toast.channel = channel;
  toast.author = text_member(notification.payload, "authorNickname");
  const auto preview = text_member(notification.payload, "preview");
  auto text = ToastText::from_preview(preview.value_or(""), file_count(notification.payload),
                                      PreviewKind::none);
  toast.text = std::move(text.text);
  toast.tag = text.said;
  toast.icon = server ? server_icon(state, *server) : std::nullopt;
  if (!toast.icon) toast.icon = text_member(notification.payload, "authorAvatarUrl");
  ctx.toast(std::move(toast));
}

void apply_notifications_read(State& state, std::int64_t now, const line::NotificationsRead& read) {
  if (state.inbox.notifications.empty() || read.ids.empty()) return;
  if (read_ids(state, uuid_texts(read.ids), now)) state.record(ChangeKind::inbox);
}

void apply_notifications_gone(State& state, const line::NotificationsGone& gone) {
  if (remove_inbox_ids(state.inbox, uuid_texts(gone.ids))) state.record(ChangeKind::inbox);
}

}  // namespace tivak::core
