#include "core/wisps/wisp_runs.hpp"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace tivak::core {

void answer_run(WispRuns& runs, std::string_view run_id, std::int64_t now_ms) {
  if (const auto it = runs.runs.find(run_id); it != runs.runs.end()) {
    if (it->second.answered) return;
    it->second.answered = true;
    const WispRun copy = it->second;
    drop_from_line(runs, copy);
    return;
  }
  // The first answer's time counts: a repeat must not extend how long it is remembered.
  runs.early.try_emplace(std::string(run_id), now_ms);
}

void drop_from_line(WispRuns& runs, const WispRun& run) {
  if (!run.message) return;
  const auto line = runs.lines.find(*run.message);
  if (line == runs.lines.end()) return;
  std::erase_if(line->second.runs, [&](const WispRun& held) { return held.id == run.id; });
}

void start_run(WispRuns& runs, WispRun run) {
  if (const auto early = runs.early.find(run.id); early != runs.early.end()) {
    runs.early.erase(early);
    run.answered = true;
  }
  if (run.message && !run.answered) runs.lines[*run.message].runs.push_back(run);
  std::string id = run.id;
  runs.runs.insert_or_assign(std::move(id), std::move(run));
}

void settle_press(WispRuns& runs, std::string_view message_id, std::string_view action,
                  std::optional<WispRun> run) {
  if (const auto line = runs.lines.find(message_id); line != runs.lines.end()) {
    if (const auto press = line->second.pressing.find(std::string(action));
        press != line->second.pressing.end())
      line->second.pressing.erase(press);
  }
  if (run) start_run(runs, std::move(*run));
}

void set_press(WispRuns& runs, std::string_view message_id, std::string action,
               std::optional<bool> on) {
  auto line = runs.lines.find(message_id);
  if (line == runs.lines.end()) line = runs.lines.emplace(std::string(message_id), RunLine{}).first;
  line->second.pressing.insert_or_assign(std::move(action), Press{on, false});
}

bool expire_runs(WispRuns& runs, std::int64_t now_ms) {
  std::vector<WispRun> gone;
  for (auto it = runs.runs.begin(); it != runs.runs.end();) {
    // Subtracting from our own clock: a service's far-future expiry must not overflow.
    if (now_ms - kRunGraceMs >= it->second.expires_at) {
      gone.push_back(std::move(it->second));
      it = runs.runs.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& run : gone)
    drop_from_line(runs, run);
  const auto early_gone = std::erase_if(
      runs.early, [&](const auto& entry) { return now_ms - kEarlyAnswerMs >= entry.second; });
  return !gone.empty() || early_gone > 0;
}

bool runs_waiting(const WispRuns& runs) {
  return !runs.runs.empty() || !runs.lines.empty() || !runs.early.empty();
}

}  // namespace tivak::core
