#include <algorithm>
#include <string>
#include <utility>

#include "core/state/state.hpp"
#include "core/wisps/form_store.hpp"
#include "core/wisps/wisp_runs.hpp"

namespace tivak::core {

void State::put_message(ChatMessage message) {
  std::string channel_id = message.channel_id;
  if (messages.add(std::move(message), auth.user_id))
    record(Change::about(ChangeKind::messages, std::move(channel_id)));
}

void State::note_run(std::int64_t now_ms, const std::optional<MessageRun>& run) {
  if (!run) return;
  std::optional<WispRun> waiting;
  if (const auto it = wisp_runs.runs.find(run->id);
      it != wisp_runs.runs.end() && !it->second.answered) {
    waiting = it->second;
  } else if (!auth.user_id || *auth.user_id != run->user) {
    // Somebody else's run: nothing this client waits for.
    return;
  }
  answer_run(wisp_runs, run->id, now_ms);
  record(ChangeKind::wisps);
  if (waiting) drop_run_form(*waiting, std::nullopt);
}

void State::remove_message(std::string_view channel_id, std::string_view message_id) {
  if (auto* list = messages.cache.find(channel_id))
    std::erase_if(*list, [&](const SharedMessage& m) { return m->id == message_id; });
  record(Change::about(ChangeKind::messages, std::string(channel_id)));
  if (forget_form(wisp_forms, message_id)) record(ChangeKind::wisps);
}

void State::drop_run_form(const WispRun& run, std::optional<std::string_view> kept_id) {
  if (!run.message || (kept_id && *kept_id == *run.message)) return;
  const auto* list = messages.cache.find(run.channel_id);
  if (!list) return;
  const auto it = std::find_if(list->begin(), list->end(),
                               [&](const SharedMessage& m) { return m->id == *run.message; });
  if (it != list->end() && (*it)->form) remove_message(run.channel_id, *run.message);
}

}  // namespace tivak::core
