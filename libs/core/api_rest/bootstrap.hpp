#pragma once

// The core's records of the two bootstrap answers, read back from the JSON value that the
// answer records are written into. Maps are keyed by text and keep no meaningful order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/account/bootstrap.hpp"
#include "api/lenient.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"
#include "core/api_rest/dm_records.hpp"
#include "core/api_rest/friend_record.hpp"
#include "core/api_rest/layout_records.hpp"
#include "core/api_rest/server_record.hpp"
#include "core/api_rest/voice_roster.hpp"
#include "core/line/records/account.hpp"

namespace tivak::core {

struct BootstrapServers {
  std::vector<ServerRecord> servers;
  api::UnreadCounts unread_counts;
  api::ChannelServerMap channel_server_map;
  VoicePeerMap voice_participants;
  VoiceInvitationMap voice_invitations;
  ActiveSinceMap voice_channel_active_since;

  static constexpr auto json_record() {
    using namespace base::json;
    using B = BootstrapServers;
    return record<B>("BootstrapServers", defaulted("servers", &B::servers),
                     defaulted("unreadCounts", &B::unread_counts),
                     defaulted("channelServerMap", &B::channel_server_map),
                     defaulted("voiceParticipants", &B::voice_participants),
                     defaulted("voiceInvitations", &B::voice_invitations),
                     defaulted("voiceChannelActiveSince", &B::voice_channel_active_since));
  }
  friend bool operator==(const BootstrapServers&, const BootstrapServers&) = default;
};

struct BootstrapData {
  std::vector<ServerRecord> servers;
  api::UnreadCounts unread_counts;
  api::ChannelServerMap channel_server_map;
  VoicePeerMap voice_participants;
  VoiceInvitationMap voice_invitations;
  ActiveSinceMap voice_channel_active_since;
  std::vector<DmConversationDto> dm_conversations;
  api::UnreadCounts dm_unread;
  std::vector<FriendDto> friends;
  std::vector<api::FriendRequestDto> pending_requests;
  std::vector<api::SentFriendRequestDto> sent_requests;
  std::vector<api::CustomEmoji> available_emojis;
  ServerLayouts server_layouts;  // channel and section nodes only
  std::vector<api::RawNotification> notifications;
  std::vector<api::BlockedUserDto> blocked_users;
  // Absent when the record carried no status; present and empty for a null one.
  std::optional<std::optional<std::string>> self_status;
  std::optional<line::Account> account;  // dropped when it does not read

  static constexpr auto json_record() {
    using namespace base::json;
    using B = BootstrapData;
    return record<B>(
        "BootstrapData", defaulted("servers", &B::servers),
        defaulted("unreadCounts", &B::unread_counts),
        defaulted("channelServerMap", &B::channel_server_map),
        defaulted("voiceParticipants", &B::voice_participants),
        defaulted("voiceInvitations", &B::voice_invitations),
        defaulted("voiceChannelActiveSince", &B::voice_channel_active_since),
        defaulted("dmConversations", &B::dm_conversations), defaulted("dmUnread", &B::dm_unread),
        defaulted("friends", &B::friends), defaulted("pendingRequests", &B::pending_requests),
        defaulted("sentRequests", &B::sent_requests),
        defaulted("availableEmojis", &B::available_emojis),
        defaulted("serverLayouts", &B::server_layouts),
        defaulted("notifications", &B::notifications), defaulted("blockedUsers", &B::blocked_users),
        optional_defaulted("selfStatus", &B::self_status),
        optional_defaulted<api::Lenient<line::Account>>("account", &B::account));
  }
  friend bool operator==(const BootstrapData&, const BootstrapData&) = default;
};

// The answers carried over; a member that does not read back fails with "an answer's shape".
inline RestResult<BootstrapData> to_core(const api::BootstrapData& answer) {
  return reshape<BootstrapData>(answer);
}
inline RestResult<BootstrapServers> to_core(const api::BootstrapServersData& answer) {
  return reshape<BootstrapServers>(answer);
}

}  // namespace tivak::core
