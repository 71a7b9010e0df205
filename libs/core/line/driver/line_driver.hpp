#pragma once

// The line driver: performs the line machine's actions on the actor, against what the actor
// owns (connections, timers, waiting requests, the state, the watched line status). It never
// waits: every input and output happens in the tasks it starts.

#include <cstdint>

#include "core/line/machine/line_action.hpp"
#include "core/line/machine/line_input.hpp"

namespace tivak::core {
class Actor;
struct State;
}  // namespace tivak::core

namespace tivak::core::line {

// Performs every action in order with the same time.
void perform_all(Actor& actor, State& state, LineActions actions, std::int64_t now_ms);
void perform(Actor& actor, State& state, LineAction action, std::int64_t now_ms);

// What a connection task reported, handed to the machine; the actions performed.
void on_line_input(Actor& actor, State& state, ConnLineInput input);
// A line timer came due.
void on_line_timer(Actor& actor, State& state, const LineTimer& timer, std::int64_t now_ms);

}  // namespace tivak::core::line
