#pragma once

// The two bootstrap answers: the whole first picture of the signed-in user's world, and its
// server part alone.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/account/bootstrap_records.hpp"
#include "api/api/channels/voice_participants.hpp"
#include "api/api/dm/dm_conversation.hpp"
#include "api/api/servers/layout.hpp"
#include "api/api/servers/server.hpp"
#include "api/api/social/friend.hpp"
#include "api/auth/account.hpp"
#include "base/json.hpp"

namespace tivak::api {

// Id to unread count.
using UnreadCounts = base::json::OrderedMap<std::string, std::uint32_t>;
// Channel id to server id.
using ChannelServerMap = base::json::OrderedMap<std::string, std::string>;
// Server id to that server's layout.
using ServerLayouts = base::json::OrderedMap<std::string, std::vector<LayoutNode>>;

struct BootstrapServersData {
  std::vector<Server> servers;
  UnreadCounts unread_counts;
  ChannelServerMap channel_server_map;
  VoicePeerMap voice_participants;
  VoiceInvitationMap voice_invitations;
  ActiveSinceMap voice_channel_active_since;

  static constexpr auto json_record() {
    using namespace base::json;
    using B = BootstrapServersData;
    return record<B>("BootstrapServersData", defaulted("servers", &B::servers),
                     defaulted("unreadCounts", &B::unread_counts),
                     defaulted("channelServerMap", &B::channel_server_map),
                     defaulted("voiceParticipants", &B::voice_participants),
                     defaulted("voiceInvitations", &B::voice_invitations),
                     defaulted("voiceChannelActiveSince", &B::voice_channel_active_since));
  }
  friend bool operator==(const BootstrapServersData&, const BootstrapServersData&) = default;
};

struct BootstrapData {
  std::vector<Server> servers;
  UnreadCounts unread_counts;
  ChannelServerMap channel_server_map;
  VoicePeerMap voice_participants;
  VoiceInvitationMap voice_invitations;
  ActiveSinceMap voice_channel_active_since;
  std::vector<DmConversationDto> dm_conversations;
  UnreadCounts dm_unread;
  std::vector<FriendDto> friends;
  std::vector<FriendRequestDto> pending_requests;
  std::vector<SentFriendRequestDto> sent_requests;
  std::vector<CustomEmoji> available_emojis;
  ServerLayouts server_layouts;
  std::vector<RawNotification> notifications;
  std::vector<BlockedUserDto> blocked_users;
  std::optional<std::string> self_status;
  std::optional<Account> account;  // dropped, not failed, when it does not read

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
        optional_defaulted<LenientAccount>("account", &B::account));
  }
  friend bool operator==(const BootstrapData&, const BootstrapData&) = default;
};

}  // namespace tivak::api
