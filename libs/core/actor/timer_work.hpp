#pragma once

// What the actor's timers other than the line's do when they fire, and the small tasks of the
// same family: the members-by-id load and the activity refresh they start, and the move to
// the AFK channel that the desktop's idle handling asks for.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/awaitable.hpp>

#include "api/error.hpp"
#include "core/actor/timers.hpp"

namespace tivak::core {

class Actor;
class Client;
struct State;

inline constexpr std::int64_t kTypingSweepMs = 1000;
inline constexpr std::int64_t kInviteSweepMs = 5000;
inline constexpr std::int64_t kPresenceTickMs = 30000;
inline constexpr std::int64_t kWispSweepMs = 1000;

// Toast kinds the server-message fold records.
inline constexpr std::uint8_t kToastServerMessage = 0;
inline constexpr std::uint8_t kToastFoldedMarks = 3;

// Runs on the actor inside the turn that found `key` due, with the state write-locked.
void run_timer_work(Actor& actor, State& state, const TimerKey& key, std::int64_t now_ms);

// The channel's read mark that waits for its timer goes out now (none waiting: nothing).
void send_read_mark(Actor& actor, State& state, const std::string& channel, std::int64_t now_ms);

// The server's waiting new-message toasts, still unread, folded into one toast.
void fold_server_toasts(State& state, std::string_view server_id);

// Drops typing marks and call invitations whose time is up; each answers whether any remain.
bool sweep_typing(State& state, std::int64_t now_ms);
bool sweep_invitations(State& state, std::int64_t now_ms);

// The ring ran out: it stays off, outgoing invitations are cancelled, an incoming one is
// reported missed.
void end_ring(Actor& actor, State& state);

// After a navigation: read tracking moves from the channel left to the state's active channel.
void follow_active_channel(Actor& actor, State& state, std::optional<std::string> previous,
                           std::int64_t now_ms);

// Asks the service to move the user to the server's AFK channel; a failure is logged at debug
// level only.
boost::asio::awaitable<void> afk_move_task(Client client);

// How an API error is written where every detail counts: its kind and fields.
std::string api_error_debug(const api::ApiError& error);

}  // namespace tivak::core
