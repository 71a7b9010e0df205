#pragma once

// Telling the service what the user does with channels: "read" marks a channel read (with a
// REST fallback when the line is not there), "view" tells which channel the user looks at.

#include <cstdint>
#include <optional>
#include <string>

#include <boost/asio/awaitable.hpp>

namespace tivak::core {
class Actor;
class Client;
struct State;
}  // namespace tivak::core

namespace tivak::core::line {

inline constexpr std::int64_t kReadMarkSpacingMs = 10000;
inline constexpr std::int64_t kHiddenViewKeptMs = 60000;

// Sends one read mark now: on the line when it is up (a mark lost with the line goes again
// over REST), else over REST at once.
void send_read(Actor& actor, State& state, std::string channel, std::optional<std::string> up_to);
// A read mark that follows from an event: at most one per channel every 10 s; a later one
// waits for the channel's read-mark timer, the newest replacing an older one.
void read_after_event(Actor& actor, State& state, std::string channel,
                      std::optional<std::string> up_to, std::int64_t now_ms);
// The channel's read-mark timer fired: its waiting mark goes out.
void send_waiting_read_mark(Actor& actor, State& state, const std::string& channel,
                            std::int64_t now_ms);

// The mark over REST, as a task of its own; its outcome is ignored. Dropped when no client is
// left.
void start_read_mark_fallback(Actor& actor, std::string channel, std::optional<std::string> up_to);
boost::asio::awaitable<void> read_mark_fallback_task(Client client, std::string channel,
                                                     std::optional<std::string> up_to);

// Sends "view" when the view to tell differs from the told one and nothing is in flight;
// then answers the callers waiting for the view to settle when it has.
void send_view(Actor& actor, State& state, std::int64_t now_ms);
// Answers every caller waiting for the view to settle, when it has.
void release_view_waiters(Actor& actor);

// The channel the user has open changed.
void set_viewed_channel(Actor& actor, State& state, std::optional<std::string> channel,
                        std::int64_t now_ms);
// The app window became visible (the line is nudged too) or hidden (the view is kept 60 s).
void set_window_visible(Actor& actor, State& state, bool visible, std::int64_t now_ms);
// The hidden-view timer fired: once the window stayed hidden past its deadline the view is
// withdrawn.
void on_view_hidden(Actor& actor, State& state, std::int64_t now_ms);

}  // namespace tivak::core::line
