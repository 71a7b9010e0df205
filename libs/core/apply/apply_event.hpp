#pragma once

// The entry for service events: the line driver, the demo line and the UI driver hand each
// delivered event here, on the actor, in the order the line gave them.

#include <cstdint>

#include "core/apply/event_context.hpp"
#include "core/line/event.hpp"

namespace tivak::core {

class Actor;
struct State;

// Applies the event, keeps the typing and invitation sweeps armed, then runs the follow-ups
// the event asked for. `now` is the arrival time (milliseconds since 1970); without it the
// actor's wall clock is read.
void apply_line_event(Actor& actor, State& state, line::Event event, std::int64_t now);
void apply_line_event(Actor& actor, State& state, line::Event event);

// Hands the event to the applier of its kind; kinds without one are dropped. The demo's seeding
// calls it directly and drops the follow-ups.
void apply_event(EventContext& ctx, line::Event event);

}  // namespace tivak::core
