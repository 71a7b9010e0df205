#pragma once

// Who sits in, is invited into and since when is active each voice channel of a server, as
// the voice roster answer and the bootstrap answers carry it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::api {

// An optional flag that is carried into a plain flag: none is written as false.
struct NoneAsFalse {
  using Value = base::json::Value;
  using Opt = std::optional<bool>;
  static bool read(base::json::TextReader& r, Opt& out) {
    return base::json::OptionalCodec<bool>::read(r, out);
  }
  static bool read(base::json::ValueReader& r, Value& v, Opt& out) {
    return base::json::OptionalCodec<bool>::read(r, v, out);
  }
  static void write(base::json::Writer& w, const Opt& v) { w.boolean(v.value_or(false)); }
  static Value to_value(const Opt& v) { return v.value_or(false); }
};

struct VoicePeerRow {
  std::string user_id;
  std::optional<std::string> display_name;
  bool is_streaming = false;
  std::optional<bool> is_camera_on;
  std::optional<std::string> avatar_url;

  static constexpr auto json_record() {
    using namespace base::json;
    using P = VoicePeerRow;
    return record<P>("VoicePeerRow", defaulted("userId", &P::user_id),
                     optional_defaulted("displayName", &P::display_name),
                     defaulted("isStreaming", &P::is_streaming),
                     optional_defaulted<NoneAsFalse>("isCameraOn", &P::is_camera_on),
                     optional_defaulted("avatarUrl", &P::avatar_url));
  }
  friend bool operator==(const VoicePeerRow&, const VoicePeerRow&) = default;
};

// One pending invitation into a voice channel; one record on both sides.
struct VoiceChannelInvitee {
  std::string channel_id;
  std::string invitee_id;
  std::optional<std::string> invitee_display_name;
  std::optional<std::string> invitee_avatar_url;
  std::string inviter_id;
  std::int64_t expires_at_ms = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    using I = VoiceChannelInvitee;
    return record<I>("VoiceChannelInvitee", defaulted("channelId", &I::channel_id),
                     defaulted("inviteeId", &I::invitee_id),
                     optional_defaulted("inviteeDisplayName", &I::invitee_display_name),
                     optional_defaulted("inviteeAvatarUrl", &I::invitee_avatar_url),
                     defaulted("inviterId", &I::inviter_id),
                     defaulted("expiresAtMs", &I::expires_at_ms));
  }
  friend bool operator==(const VoiceChannelInvitee&, const VoiceChannelInvitee&) = default;
};

// Voice channel id to rows; a channel given twice keeps the later list.
using VoicePeerMap = base::json::OrderedMap<std::string, std::vector<VoicePeerRow>>;
using VoiceInvitationMap = base::json::OrderedMap<std::string, std::vector<VoiceChannelInvitee>>;
// Voice channel id to the time it became active, in milliseconds since 1970.
using ActiveSinceMap = base::json::OrderedMap<std::string, std::int64_t>;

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

}  // namespace tivak::api
