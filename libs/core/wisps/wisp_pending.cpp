#include "core/wisps/wisp_pending.hpp"

#include "core/actor/actor.hpp"
#include "core/state/state.hpp"
#include "core/wisps/wisp_runs.hpp"

namespace tivak::core {

void wisps_touched(State& state, Actor& actor) {
  state.record(ChangeKind::wisps);
  arm_wisp_sweep(actor.timers(), state.wisp_runs, actor.clocks().wall_ms());
}

void arm_wisp_sweep(Timers& timers, const WispRuns& runs, std::int64_t now_ms) {
  if (!runs_waiting(runs)) return;
  const auto key = TimerKey::of(TimerKey::Kind::wisp_sweep);
  if (timers.contains(key)) return;
  timers.set(key, now_ms + kWispSweepDelayMs);
}

}  // namespace tivak::core
