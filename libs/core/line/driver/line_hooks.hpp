#pragma once

// What the line coming up, coming back or skipping numbers starts beyond the line itself: the
// first-connect task, the boot task after a reconnection and the catch-up after a gap. They
// belong to the boot; until it lands each hook starts nothing.

#include "core/line/machine/line_status.hpp"

namespace tivak::core {
class Actor;
}

namespace tivak::core::line {

// The first ready of a session.
void start_first_connect(Actor& actor);
// A connection replaced a lost or moved line; `mode` is how its resume went.
void start_boot_task(Actor& actor, ResumeOutcome mode);
// A group's numbers skipped one: what it held is loaded again.
void start_catch_up(Actor& actor);

}  // namespace tivak::core::line
