#pragma once

// Who sits in which voice channel, the open invitations, and since when each room is active.

#include <vector>

#include "core/api_rest/voice_roster.hpp"
#include "core/state/ordered_text_map.hpp"
#include "core/state/text_sets.hpp"

namespace tivak::core {

struct VoiceRoster {
  TextHashMap<std::vector<VoicePeerRow>> peers;           // voice channel id -> participants
  TextHashMap<std::vector<VoiceChannelInvitee>> invites;  // voice channel id -> invitations
  StampMap active_since;                                  // voice channel id -> milliseconds
};

}  // namespace tivak::core
