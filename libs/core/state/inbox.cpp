#include "core/state/inbox.hpp"

#include <algorithm>
#include <string_view>

namespace tivak::core {
namespace {

namespace json = base::json;

std::optional<std::string> payload_text(const json::Value& payload, std::string_view key) {
  const auto& object = payload.get_ref<const json::Object&>();
  for (const auto& [k, v] : object) {
    if (k != key) continue;
    if (!v.is_string()) return std::nullopt;
    const auto& text = v.get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    return text;
  }
  return std::nullopt;
}

Timestamp time_of(std::string_view text) {
  return json::parse_time_text(text).value_or(0);
}

}  // namespace

const std::string& InboxNotice::channel_id() const {
  return std::visit([](const auto& k) -> const std::string& { return k.channel_id; }, kind);
}

std::optional<InboxNotice> InboxNotice::from_raw(const api::RawNotification& raw) {
  const bool invite = raw.type == "voice_invite";
  if (!invite && raw.type != "mention") return std::nullopt;
  if (!raw.payload.is_object()) return std::nullopt;
  const json::Value& p = raw.payload;
  auto channel_id = payload_text(p, "channelId");
  if (!channel_id) return std::nullopt;

  InboxNotice notice;
  if (invite) {
    notice.kind = VoiceInviteNotice{std::move(*channel_id),
                                    payload_text(p, "channelName"),
                                    payload_text(p, "serverName"),
                                    payload_text(p, "inviterId"),
                                    payload_text(p, "inviterNickname"),
                                    payload_text(p, "inviterAvatarUrl")};
  } else {
    auto message_id = payload_text(p, "messageId");
    if (!message_id) return std::nullopt;
    MentionNotice mention;
    mention.channel_id = std::move(*channel_id);
    mention.channel_type = payload_text(p, "channelType").value_or("Text");
    mention.message_id = std::move(*message_id);
    mention.channel_name = payload_text(p, "channelName");
    mention.server_name = payload_text(p, "serverName");
    mention.author_id = payload_text(p, "authorId");
    mention.author_nickname = payload_text(p, "authorNickname");
    mention.author_avatar_url = payload_text(p, "authorAvatarUrl");
    mention.preview = payload_text(p, "preview").value_or("");
    notice.kind = std::move(mention);
  }
  notice.id = raw.id;
  if (raw.server_id && !raw.server_id->empty()) notice.server_id = raw.server_id;
  notice.created_at = time_of(raw.created_at);
  if (raw.read_at) notice.read_at = time_of(*raw.read_at);
  return notice;
}

void Inbox::sort_trim() {
  std::stable_sort(
      notifications.begin(), notifications.end(),
      [](const InboxNotice& a, const InboxNotice& b) { return a.created_at > b.created_at; });
  if (notifications.size() > kCap) notifications.resize(kCap);
}

}  // namespace tivak::core
