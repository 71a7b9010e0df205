#pragma once

// The app's own flags and prompts: the offered call and its ring, the line status, updates,
// window focus and visibility, the call and pulse prompts, the capture fault, and the session
// epoch that every sign-out moves on.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/state/capture_fault.hpp"

namespace tivak::core {

struct CallPromptPeer {
  std::string user_id;
  std::optional<std::string> display_name;
  std::optional<std::string> avatar_url;

  friend bool operator==(const CallPromptPeer&, const CallPromptPeer&) = default;
};

// An incoming call offered to the user.
struct CallPrompt {
  std::string channel_id;
  std::string channel_name;
  std::vector<CallPromptPeer> peers;
  std::optional<std::string> server_id;
  std::optional<std::string> server_name;
  std::optional<std::string> server_icon_url;
  std::optional<std::string> inviter_nickname;
  std::optional<std::string> inviter_avatar_url;

  friend bool operator==(const CallPrompt&, const CallPrompt&) = default;
};

struct RingTone {
  std::string file;
  float level = 0;
  bool looped = false;
  std::int64_t ring_ms = 0;
};

struct Ring {
  enum class Role : std::uint8_t { receiver, sender };
  Role role = Role::receiver;
  std::string channel_id;
  RingTone tone;
  bool silent = false;
  std::int64_t since = 0;  // milliseconds since 1970
};

// The call card after a call: how it went, and where the question stands.
struct CallReport {
  std::int64_t duration_ms = 0;
  std::uint32_t reconnects = 0;
  std::uint32_t faulted_tiles = 0;
  std::uint32_t peers = 0;
  std::optional<std::string> voice_error;
  bool dm = false;
  bool rough = false;
  bool end_regression = false;
  std::vector<std::string> rough_reasons;
};
enum class PromptPhase : std::uint8_t { ask, detail, thanks };
struct CallCard {
  std::uint64_t id = 0;
  std::string channel_id;
  CallReport report;
  PromptPhase phase = PromptPhase::ask;
};

struct PulsePrompt {
  enum class Answer : std::uint8_t { bad, mixed, good };
  std::uint64_t id = 0;
  std::uint8_t phase = 255;  // a PromptPhase; 255: no question shown
  std::optional<Answer> answer;
};

// A direct conversation the front end waits to open, with the request that asked for it.
struct QuickChat {
  std::uint64_t request = 0;
  std::string user_id;
};

struct AppStatus {
  std::optional<CallPrompt> pending_voice_invite;
  std::optional<Ring> ring;
  bool reconnecting = false;  // the line status shown: reconnecting, else connected
  std::optional<std::string> pending_invite_code;
  std::optional<std::string> update_available;
  std::optional<std::string> nearest_region;
  std::optional<CallCard> call_prompt;
  std::optional<QuickChat> quick_chat;
  std::optional<PulsePrompt> pulse_prompt;
  std::optional<std::string> pending_wisp_id;
  std::optional<CaptureFault> capture_fault;
  std::uint64_t next_prompt_id = 0;
  std::uint64_t session_epoch = 0;  // moved on by every sign-out; not shown in snapshots
  std::uint32_t update_announced = 0;
  bool update_ready = false;
  bool focused = false;
  bool shown = false;
  bool offline = false;
  bool pulse_due = false;
  bool pending_friends_tab = false;
  bool signing_out = false;  // a sign-out of this epoch has begun; not shown in snapshots
  bool ring_timed_out = false;  // the last ring ran out; it stays off until its cause goes
  bool stale = false;           // the line was lost: events may have been missed meanwhile
  std::uint32_t reloads = 0;    // the service refused this version: the app is to reload
};

}  // namespace tivak::core
