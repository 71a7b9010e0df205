#pragma once

// A voice roster received from the service, with the user's own live session put in: from the
// moment a call starts connecting the user sits exactly once, in the call's channel.

#include "core/api_rest/voice_roster.hpp"

namespace tivak::core {

struct State;

// The received peers with channels of no peers left out and the own entry placed: removed
// everywhere, then appended to the live call's channel. Reads the state only.
VoicePeerMap merge_self(const State& state, const VoicePeerMap& peers);

// Stores a received roster: each channel the merged peers name, each channel with
// invitations and each active-since time replace the held entry; other channels stay.
// Records "voice_roster".
void store_voice_roster(State& state, VoiceParticipants roster);

}  // namespace tivak::core
