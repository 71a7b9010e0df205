#include "core/demo/demo_state.hpp"

#include <algorithm>
#include <chrono>

#include "core/demo/demo_constants.hpp"
#include "core/state/state.hpp"
#include "core/state/timestamp.hpp"

namespace tivak::core::demo {

std::string DemoState::make_id() {
  std::lock_guard lock(seed_mutex_);
  return numbered_id(kMadePrefix, ++seed_.next_id);
}

void DemoState::set_client(std::weak_ptr<ClientShared> client) {
  std::lock_guard lock(client_mutex_);
  client_ = std::move(client);
}

std::shared_ptr<ClientShared> DemoState::client() const {
  std::lock_guard lock(client_mutex_);
  return client_.lock();
}

void keep_message(const State& state, DemoState& demo, std::string_view channel_id,
                  std::string_view message_id) {
  const MessageList* list = state.messages.channel(channel_id);
  if (!list) return;
  const auto held = std::find_if(list->begin(), list->end(), [&](const SharedMessage& message) {
    return message->id == message_id;
  });
  if (held == list->end()) return;
  ChatMessage copy = **held;
  demo.with_seed([&](DemoSeed& seed) {
    auto& stored = seed.messages[std::string(channel_id)];
    const auto same = std::find_if(stored.begin(), stored.end(), [&](const ChatMessage& message) {
      return message.id == message_id;
    });
    if (same != stored.end()) {
      *same = std::move(copy);
    } else {
      stored.push_back(std::move(copy));
    }
  });
}

std::int64_t wall_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string millis_text(std::int64_t ms) {
  return to_rfc3339(utc_date_time(ms * 1000), FractionWidth::millis);
}

}  // namespace tivak::core::demo
