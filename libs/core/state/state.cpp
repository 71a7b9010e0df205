#include "core/state/state.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

namespace tivak::core {

DmCategories State::fresh_dm_categories() {
  DmCategories categories;
  categories.ensure_builtin();
  return categories;
}

std::int64_t State::wall_clock_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::vector<Prompt> State::collect_prompts() const {
  std::vector<Prompt> open;
  if (wisp_approval.wisp_id) open.push_back(Prompt::wisp_approval(*wisp_approval.wisp_id));
  if (wisp_forms.open) open.push_back(Prompt::form_sheet(wisp_forms.open->form_id));
  if (app.capture_fault) open.push_back(Prompt::capture_fault());
  if (app.call_prompt) open.push_back(Prompt::call_card(app.call_prompt->id));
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
