#pragma once

// Running what events asked for beyond the state, on the actor after the event's applier:
// some steps inline, some as actor timers, the rest as tasks of their own that work through a
// Client (none when no front end holds one any more).

#include <cstdint>

#include "core/apply/follow_up.hpp"

namespace tivak::core {

class Actor;
struct State;

void run_follow_ups(Actor& actor, State& state, FollowUps follow_ups, std::int64_t now);

}  // namespace tivak::core
