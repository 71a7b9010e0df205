#include <gtest/gtest.h>

#include "core/actor/timers.hpp"
#include "core/wisps/wisp_pending.hpp"
#include "core/wisps/wisp_runs.hpp"

namespace tivak::core {
namespace {

TEST(WispPending, TheSweepIsArmedOnlyWhileSomethingWaits) {
  const auto key = TimerKey::of(TimerKey::Kind::wisp_sweep);
  Timers timers;
  WispRuns runs;
  arm_wisp_sweep(timers, runs, 100);
  EXPECT_FALSE(timers.contains(key));

  answer_run(runs, "early", 100);
  arm_wisp_sweep(timers, runs, 100);
  EXPECT_EQ(timers.deadline(key), 1100);
  arm_wisp_sweep(timers, runs, 500);  // an armed sweep keeps its deadline
  EXPECT_EQ(timers.deadline(key), 1100);
}

}  // namespace
}  // namespace tivak::core
