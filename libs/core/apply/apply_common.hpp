#pragma once

// Small steps that many event appliers share.

#include <optional>
#include <string>
#include <string_view>

#include "base/uuid.hpp"
#include "core/apply/event_context.hpp"
#include "core/line/records/messages.hpp"

namespace tivak::core {

inline std::string text_of(const base::Uuid& id) {
  return id.to_string();
}
inline std::optional<std::string> text_of(const std::optional<base::Uuid>& id) {
  if (!id) return std::nullopt;
  return id->to_string();
}

// The address a picture reference loads from, on the line's media address.
std::optional<std::string> avatar_address(const EventContext& ctx, std::string_view owner,
                                          const std::optional<std::string>& reference);

// The signed-in user wrote it (false while nobody is signed in).
bool is_own(const State& state, std::string_view user_id);
bool is_blocked(const State& state, std::string_view user_id);
// The channel left the state; events about it are ignored.
bool is_removed(const State& state, std::string_view channel_id);

const ServerRecord* find_server(const State& state, std::string_view server_id);
// The server's icon when the server is known and has one.
std::optional<std::string> server_icon(const State& state, std::string_view server_id);

// The run record a message keeps.
MessageRun message_run(const line::Run& run);

// A message or edit that answers a wisp run: settles the run (see State::note_run).
void note_wisp_run(State& state, std::int64_t now, const std::optional<line::Run>& run);

// Milliseconds since 1970 as the RFC 3339 text with three fraction digits.
std::string millis_text(std::int64_t ms);

}  // namespace tivak::core
