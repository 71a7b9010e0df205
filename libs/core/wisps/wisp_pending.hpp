#pragma once

// Keeping the front ends and the sweep timer in step with wisp interactions that wait for the
// service (the runs in flight, their lines, and early answers).

#include <cstdint>

namespace tivak::core {

class Actor;
class Timers;
struct State;
struct WispRuns;

inline constexpr std::int64_t kWispSweepDelayMs = 1000;

// A wisp interaction changed: queues "wisps" and makes sure the sweep runs.
void wisps_touched(State& state, Actor& actor);
// Arms the sweep a second from now while anything waits; an armed sweep is not moved.
void arm_wisp_sweep(Timers& timers, const WispRuns& runs, std::int64_t now_ms);

}  // namespace tivak::core
