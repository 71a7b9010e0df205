#pragma once

// Wisp runs in flight: the runs this client started (by slash command, card action or form),
// the wait shown under each message, the presses on card actions, and answers that came before
// the client knew their run. Runs live until 8000 ms after they expire; early answers 15000 ms.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/state/wisp_state.hpp"

namespace tivak::core {

inline constexpr std::int64_t kRunGraceMs = 8000;
inline constexpr std::int64_t kEarlyAnswerMs = 15000;

// An answer to the run arrived at `now_ms`: a known run is marked answered and leaves its
// message's line; an unknown one is remembered (the first time kept). The caller queues
// "wisps".
void answer_run(WispRuns& runs, std::string_view run_id, std::int64_t now_ms);
// Removes every copy of the run from its message's line; the line itself stays.
void drop_from_line(WispRuns& runs, const WispRun& run);

// A run started: an early answer makes it start answered; a run from a message that is still
// waited for joins that message's line. Replaces a run with the same id.
void start_run(WispRuns& runs, WispRun run);
// The press of a card action settled: the action leaves the message's pressing, then the run
// it began, if any, starts.
void settle_press(WispRuns& runs, std::string_view message_id, std::string_view action,
                  std::optional<WispRun> run);
// Sets the press of an action on a message (making its line when needed), not yet recounted.
void set_press(WispRuns& runs, std::string_view message_id, std::string action,
               std::optional<bool> on);

// Drops runs 8000 ms past their expiry (and their line entries) and early answers older than
// 15000 ms; true when anything went, so the caller queues "wisps".
bool expire_runs(WispRuns& runs, std::int64_t now_ms);
// Whether anything waits: a run, a line or an early answer.
bool runs_waiting(const WispRuns& runs);

}  // namespace tivak::core
