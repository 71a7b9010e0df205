#pragma once

// Work that an event needs beyond the state: an applier pushes it and the actor runs it once
// the applier is done (inline, as a timer, or as a task of its own).

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/api_rest/server_record.hpp"
#include "core/line/records/seats.hpp"

namespace tivak::core {

// A new message in the channel the user looks at.
struct MarkRead {
  std::string channel;
  std::string message;
  friend bool operator==(const MarkRead&, const MarkRead&) = default;
};
// Notifications the user has seen by looking at their channel.
struct ReadNotifications {
  std::vector<std::string> ids;
  friend bool operator==(const ReadNotifications&, const ReadNotifications&) = default;
};
// A server the user is in: follow it on the line. `is_new`: the list lacked it.
struct FollowServer {
  ServerRecord server;
  bool is_new = false;
  friend bool operator==(const FollowServer&, const FollowServer&) = default;
};
// A typing user whose member record the server's list lacks.
struct LoadMember {
  std::string server;
  std::string user;
  friend bool operator==(const LoadMember&, const LoadMember&) = default;
};
// New members of the active server: ask the line for their presence.
struct ShowMembers {
  std::string server;
  std::vector<std::string> users;
  friend bool operator==(const ShowMembers&, const ShowMembers&) = default;
};
// The channel the user was in went away: enter the server again.
struct ReopenServer {
  std::string server;
  friend bool operator==(const ReopenServer&, const ReopenServer&) = default;
};
// The open server or conversation went away: go home.
struct LeavePlace {
  friend bool operator==(const LeavePlace&, const LeavePlace&) = default;
};
// The service ended the user's call.
struct LeaveVoice {
  friend bool operator==(const LeaveVoice&, const LeaveVoice&) = default;
};
// The user's call moved to another channel.
struct MoveCall {
  std::string channel;
  friend bool operator==(const MoveCall&, const MoveCall&) = default;
};
// The service seated the user elsewhere; `client` names which of the user's clients.
struct PushSeat {
  line::Seat seat;
  std::string client;
  friend bool operator==(const PushSeat&, const PushSeat&) = default;
};
// The user's call sits in an away channel: mute.
struct SyncMute {
  friend bool operator==(const SyncMute&, const SyncMute&) = default;
};
// Open a direct conversation (the call the user looked at moved there).
struct OpenDm {
  std::string channel;
  friend bool operator==(const OpenDm&, const OpenDm&) = default;
};
// A new call channel, which is the user's call once the voice side has it.
struct OpenVoiceChannel {
  std::string channel;
  friend bool operator==(const OpenVoiceChannel&, const OpenVoiceChannel&) = default;
};
// A server's first unread toast entry of a burst: fold the burst a little later.
struct FoldUnread {
  std::string server;
  friend bool operator==(const FoldUnread&, const FoldUnread&) = default;
};
// Another client of the user stored its configuration (JSON text).
struct ApplyConfig {
  std::string config;
  friend bool operator==(const ApplyConfig&, const ApplyConfig&) = default;
};

// In this order: the position is the kind's number.
using FollowUp = std::variant<MarkRead, ReadNotifications, FollowServer, LoadMember, ShowMembers,
                              ReopenServer, LeavePlace, LeaveVoice, MoveCall, PushSeat, SyncMute,
                              OpenDm, OpenVoiceChannel, FoldUnread, ApplyConfig>;
using FollowUps = std::vector<FollowUp>;

}  // namespace tivak::core
