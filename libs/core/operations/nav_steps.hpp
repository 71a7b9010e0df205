#pragma once

// The actor's steps of making a server active: deciding at once how far the server can be
// entered with what the state holds, entering it, choosing its channel once its lists are
// loaded, and telling the line what the user looks at.

#include <cstdint>
#include <optional>
#include <string>

namespace tivak::core {

class Actor;
struct State;

// What the enter step found and did.
struct EnterReply {
  enum class Kind : std::uint8_t {
    entered = 0,          // no history to load
    cached_channel = 1,   // a channel with a held history is open, already marked read
    loading_channel = 2,  // a channel without a held history is open, waiting for its page
    needs_loads = 3,      // active without a channel: its channel list or layout is missing
  };
  Kind kind = Kind::entered;
  bool roles_known = false;
  bool members_cached = false;
  // Only when the server needs loads:
  bool channels_known = false;
  bool lurk = false;
  bool layout_known = false;
  // The channel opened; with loads needed, the channel the line was told (the guess).
  std::optional<std::string> channel;

  friend bool operator==(const EnterReply&, const EnterReply&) = default;
};

// Switches the whole state over to the server with the channel (or none) open, and tells the
// line about the move.
void enter_server(Actor& actor, State& state, const std::string& server,
                  std::optional<std::string> channel);

// The enter step of making a server active, with the channel the caller asked for.
EnterReply enter_step(Actor& actor, State& state, const std::string& server,
                      std::optional<std::string> asked);

// Once the server's lists are loaded: enters it with the chosen channel unless the user moved
// on meanwhile. Answers the text channel whose history is to be loaded.
std::optional<std::string> channel_step(Actor& actor, State& state, const std::string& server,
                                        std::optional<std::string> hint, bool no_channel);

// The channel shown becomes the open one, and the line is told.
void view_step(Actor& actor, State& state);

}  // namespace tivak::core
