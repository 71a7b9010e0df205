#include "core/app_requests/app_requests.hpp"

#include <utility>
#include <vector>

#include "core/actor/actor.hpp"
#include "core/actor/timer_work.hpp"
#include "core/client.hpp"
#include "core/state/state.hpp"

namespace tivak::core {

void set_window_active(Actor& actor, State& state, bool active, std::int64_t now_ms) {
  state.app.focused = active;
  if (active) return;
  // Copied first: each send takes its channel's entry out of the map.
  std::vector<std::string> waiting;
  for (const auto& [channel, up_to] : actor.line().pending_read_marks)
    waiting.push_back(channel);
  for (const auto& channel : waiting)
    send_read_mark(actor, state, channel, now_ms);
}

void send_window_active(const Client& client, bool active) {
  client.send([active](Actor& actor, State& state) {
    set_window_active(actor, state, active, actor.clocks().wall_ms());
  });
}

void set_dm_target(State& state, std::string user_id, std::uint64_t request) {
  for (const auto& conversation : state.conversations.list) {
    if (conversation.other_user_id != user_id) continue;
    if (!state.messages.cache.contains(conversation.channel_id)) {
      state.messages.put_channel(conversation.channel_id, {});
    }
    break;
  }
  state.app.quick_chat = QuickChat{request, std::move(user_id)};
  state.record(ChangeKind::app);
}

void clear_dm_target(State& state, std::uint64_t request) {
  if (!state.app.quick_chat || state.app.quick_chat->request != request) return;
  state.app.quick_chat.reset();
  state.record(ChangeKind::app);
}

}  // namespace tivak::core
