#pragma once

// The core's voice roster of a server: who sits in, is invited into and since when is active
// each voice channel, carried over from the roster answer and the bootstrap answers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/channels/voice_participants.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"

namespace tivak::core {

struct VoicePeerRow {
  std::string user_id;
  std::optional<std::string> display_name;
  bool is_streaming = false;
  bool is_camera_on = false;
  std::optional<std::string> avatar_url;

  static constexpr auto json_record() {
    using namespace base::json;
    using P = VoicePeerRow;
    return record<P>("VoicePeerRow", required("userId", &P::user_id),
                     optional_defaulted("displayName", &P::display_name),
                     defaulted("isStreaming", &P::is_streaming),
                     defaulted("isCameraOn", &P::is_camera_on),
                     optional_defaulted("avatarUrl", &P::avatar_url));
  }
  friend bool operator==(const VoicePeerRow&, const VoicePeerRow&) = default;
};

// Invitations are one record on both sides.
using VoiceChannelInvitee = api::VoiceChannelInvitee;

using VoicePeerMap = base::json::OrderedMap<std::string, std::vector<VoicePeerRow>>;
using VoiceInvitationMap = api::VoiceInvitationMap;
using ActiveSinceMap = api::ActiveSinceMap;

struct VoiceParticipants {
  VoicePeerMap peers;
  VoiceInvitationMap invitations;
  ActiveSinceMap active_since;

  static constexpr auto json_record() {
    using namespace base::json;
    using V = VoiceParticipants;
    return record<V>("VoiceParticipants", defaulted("peers", &V::peers),
                     defaulted("invitations", &V::invitations),
                     defaulted("activeSince", &V::active_since));
  }
  friend bool operator==(const VoiceParticipants&, const VoiceParticipants&) = default;
};

inline RestResult<VoiceParticipants> to_core(const api::VoiceParticipants& roster) {
  return reshape<VoiceParticipants>(roster);
}

}  // namespace tivak::core
