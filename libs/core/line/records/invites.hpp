#pragma once

// Call invites: someone rings a person into a voice channel or a call, until it ends.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

// One person already in the call.
struct InvitePeer {
  Uuid user;
  std::optional<std::string> name;
  std::optional<std::string> avatar;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<InvitePeer>("InvitePeer", required("user", &InvitePeer::user),
                              optional_defaulted("name", &InvitePeer::name),
                              optional_defaulted("avatar", &InvitePeer::avatar));
  }
  friend bool operator==(const InvitePeer&, const InvitePeer&) = default;
};

// How an invite ended.
enum class InviteOutcome : std::uint8_t { accepted, declined, missed, cancelled };
constexpr auto json_words(InviteOutcome) {
  return std::to_array<std::string_view>({"accepted", "declined", "missed", "cancelled"});
}

// "invite"
struct Invite {
  Uuid channel;
  Uuid invitee;
  Uuid inviter;
  std::uint64_t expires = 0;  // microseconds since 1970
  std::optional<std::string> invitee_name;
  std::optional<std::string> invitee_avatar;
  std::optional<std::string> inviter_name;
  std::optional<std::string> inviter_avatar;
  std::optional<Uuid> server;
  std::optional<std::string> server_name;
  std::optional<std::string> channel_name;
  std::vector<InvitePeer> peers;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Invite>(
        "Invite", required("channel", &Invite::channel), required("invitee", &Invite::invitee),
        required("inviter", &Invite::inviter), required("expires", &Invite::expires),
        optional_defaulted("inviteeName", &Invite::invitee_name),
        optional_defaulted("inviteeAvatar", &Invite::invitee_avatar),
        optional_defaulted("inviterName", &Invite::inviter_name),
        optional_defaulted("inviterAvatar", &Invite::inviter_avatar),
        optional_defaulted("server", &Invite::server),
        optional_defaulted("serverName", &Invite::server_name),
        optional_defaulted("channelName", &Invite::channel_name),
        defaulted("peers", &Invite::peers));
  }
  friend bool operator==(const Invite&, const Invite&) = default;
};

// "invite.gone"
struct InviteGone {
  Uuid channel;
  Uuid invitee;
  json::Open<InviteOutcome> why;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<InviteGone>("InviteGone", required("channel", &InviteGone::channel),
                              required("invitee", &InviteGone::invitee),
                              required("why", &InviteGone::why));
  }
  friend bool operator==(const InviteGone&, const InviteGone&) = default;
};

}  // namespace tivak::core::line
