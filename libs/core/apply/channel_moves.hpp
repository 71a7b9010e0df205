#pragma once

// Moving the user between places, on the actor: leaving the current place for the home side,
// and telling the line that the user left one channel for another.

#include <cstdint>
#include <optional>
#include <string>

#include "core/state/nav_state.hpp"

namespace tivak::core {

class Actor;
struct State;

// Clears the open server, channel, conversation and their lists, shows the home side's
// `section`, records "nav"; answers the channel that was open.
std::optional<std::string> leave_place(State& state, HomeSection section);

// The channel left is marked read up to its last delivered message (a read held back for it is
// dropped); the new one becomes the channel shown, and the line is told.
void move_channel(Actor& actor, State& state, std::optional<std::string> left,
                  std::optional<std::string> next, std::int64_t now);

}  // namespace tivak::core
