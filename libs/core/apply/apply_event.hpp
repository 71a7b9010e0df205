#pragma once

// The entry for service events: the line driver hands each delivered event here, on the actor,
// in the order the line gave them.

#include "core/line/event.hpp"

namespace tivak::core {

class Actor;
struct State;

void apply_line_event(Actor& actor, State& state, line::Event event);

}  // namespace tivak::core
