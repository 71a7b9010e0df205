#pragma once

// The inbox: voice invites and mentions the user was told about, newest first, at most 50.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "api/api/account/bootstrap_records.hpp"
#include "core/state/timestamp.hpp"

namespace tivak::core {

struct VoiceInviteNotice {
  std::string channel_id;
  std::optional<std::string> channel_name;
  std::optional<std::string> server_name;
  std::optional<std::string> inviter_id;
  std::optional<std::string> inviter_nickname;
  std::optional<std::string> inviter_avatar_url;

  friend bool operator==(const VoiceInviteNotice&, const VoiceInviteNotice&) = default;
};

struct MentionNotice {
  std::string channel_id;
  std::optional<std::string> channel_name;
  std::string channel_type;
  std::optional<std::string> server_name;
  std::string message_id;
  std::optional<std::string> author_id;
  std::optional<std::string> author_nickname;
  std::optional<std::string> author_avatar_url;
  std::string preview;

  friend bool operator==(const MentionNotice&, const MentionNotice&) = default;
};

struct InboxNotice {
  std::string id;
  std::optional<std::string> server_id;
  Timestamp created_at = 0;
  std::optional<Timestamp> read_at;  // absent while unread
  std::variant<VoiceInviteNotice, MentionNotice> kind;

  const std::string& channel_id() const;

  // The notice of a raw notification: its type must be exactly "voice_invite" or "mention"
  // and its payload an object with a non-empty "channelId" (and, for a mention, "messageId").
  // Payload texts that are missing, not strings or empty are absent. None otherwise.
  static std::optional<InboxNotice> from_raw(const api::RawNotification& raw);

  friend bool operator==(const InboxNotice&, const InboxNotice&) = default;
};

struct Inbox {
  static constexpr std::size_t kCap = 50;

  std::vector<InboxNotice> notifications;  // newest first

  // Newest first (equal times keep their order), then only the first 50 stay.
  void sort_trim();

  friend bool operator==(const Inbox&, const Inbox&) = default;
};

}  // namespace tivak::core
