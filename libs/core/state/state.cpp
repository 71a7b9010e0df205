#include "core/state/state.hpp"

#include <algorithm>
#include <utility>

namespace tivak::core {

std::vector<Prompt> State::collect_prompts() const {
  std::vector<Prompt> open;
  // Wisp approvals, form sheets, the capture fault and call cards join as their state is built.
  return open;
}

std::vector<Change> State::drain_changes() {
  auto fresh = collect_prompts();
  if (fresh != prompts) {
    auto old = std::exchange(prompts, std::move(fresh));
    const auto contains = [](const std::vector<Prompt>& list, const Prompt& p) {
      return std::find(list.begin(), list.end(), p) != list.end();
    };
    for (const auto& p : old) {
      if (!contains(prompts, p)) record(Change::closed(p));
    }
    for (const auto& p : prompts) {
      if (!contains(old, p)) record(Change::opened(p));
    }
  }
  return std::exchange(changes, {});
}

}  // namespace tivak::core
