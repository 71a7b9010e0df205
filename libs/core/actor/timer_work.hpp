#pragma once

// What the actor's timers other than the line's do when they fire.

#include <cstdint>

#include "core/actor/timers.hpp"

namespace tivak::core {

class Actor;
struct State;

// Runs on the actor inside the turn that found `key` due, with the state write-locked.
void run_timer_work(Actor& actor, State& state, const TimerKey& key, std::int64_t now_ms);

}  // namespace tivak::core
