#pragma once

// A full bootstrap answer as the service sends it: every field given, with the odd cases
// the conversion must carry (a null status, camera flags left out, a time word that is no
// time, an unknown top-level key, an account level of the service's own).

#include <string_view>

namespace tivak::core::testing {

inline constexpr std::string_view kBootstrapAnswer = R"json({
  "servers": [
    {"id": "s1", "name": "Owls", "iconUrl": null, "ownerId": "u1", "inviteCode": "hoot",
     "createdAt": "2024-01-02T03:04:05Z", "unread": "mark", "afkChannelId": "v1"},
    {"id": "s2", "name": "Larks", "ownerId": "u2", "region": "eu"}
  ],
  "unreadCounts": {"c1": 3, "c2": 0},
  "channelServerMap": {"c1": "s1", "v1": "s1", "c2": "s2"},
  "voiceParticipants": {
    "v1": [{"userId": "u2", "displayName": "Bo", "isStreaming": true, "isCameraOn": true},
           {"userId": "u3"}]
  },
  "voiceInvitations": {
    "v1": [{"channelId": "v1", "inviteeId": "u4", "inviterId": "u2", "expiresAtMs": 1714557600000}]
  },
  "voiceChannelActiveSince": {"v1": 1714557000000},
  "dmConversations": [
    {"channelId": "d1", "otherUserId": "u2", "otherNickname": "Bo", "otherPresence": "dnd",
     "otherActivity": "{\"kind\":\"words\",\"text\":\"busy\"}", "otherFlags": 4,
     "lastMessageAt": "2024-05-01T12:00:00+02:00", "kind": "pair", "members": null},
    {"channelId": "d2", "kind": "group", "name": "Trip", "lastMessageAt": "soon",
     "members": [{"userId": "u2", "presence": "away"}, {"userId": "u3", "flags": null}]}
  ],
  "dmUnread": {"d1": 2},
  "friends": [
    {"userId": "u2", "nickname": "Bo", "presence": "online", "activity": null},
    {"userId": "u3", "presence": "Invisible"}
  ],
  "pendingRequests": [{"requesterId": "u5", "requesterNickname": null, "createdAt": "2024-04-01"}],
  "sentRequests": [{"addresseeId": "u6", "createdAt": "2024-04-02"}],
  "availableEmojis": [{"id": "e1", "name": "hoot", "imageUrl": "https://x/e1.png",
                       "serverId": "s1", "serverName": "Owls"}],
  "serverLayouts": {
    "s1": [{"type": "channel", "id": "c1"},
           {"id": "sec1", "name": "Voice", "type": "section",
            "children": [{"id": "v1"}, {"type": "stage", "id": "v2"}]}],
    "s2": []
  },
  "notifications": [
    {"id": "n1", "type": "mention", "serverId": "s1",
     "payload": {"channelId": "c1", "list": [1, 2.5, "x"]}, "createdAt": "2024-05-01T10:00:00Z",
     "readAt": null},
    {"id": "n2", "type": "friend", "createdAt": "2024-05-01T11:00:00Z"}
  ],
  "blockedUsers": [{"userId": "u9", "nickname": "Spam", "createdAt": "2024-03-01"}],
  "selfStatus": null,
  "account": {"level": "premium", "email": "ann@example.org",
              "limits": {"fileBytes": 10485760, "dayBytes": 104857600, "newContacts": 20,
                         "ownServers": 10, "avatarUpload": true},
              "unlocks": null},
  "serverTime": "2024-05-01T12:00:00Z"
})json";

}  // namespace tivak::core::testing
