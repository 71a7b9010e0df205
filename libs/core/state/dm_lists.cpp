#include "core/state/dm_lists.hpp"

#include <cstdint>

namespace tivak::core {
namespace {

// Whole seconds, rounded toward minus infinity.
std::int64_t seconds_of(const Conversation& conversation) {
  const Timestamp micros = conversation.last_message_at.value_or(0);
  std::int64_t seconds = micros / 1'000'000;
  if (micros % 1'000'000 != 0 && micros < 0) --seconds;
  return seconds;
}

}  // namespace

const Conversation* find_conversation(const std::vector<Conversation>& list,
                                      std::string_view channel_id) {
  for (const auto& conversation : list) {
    if (conversation.channel_id == channel_id) return &conversation;
  }
  return nullptr;
}

std::vector<const Conversation*> newest_first(const std::vector<Conversation>& list) {
  std::vector<const Conversation*> ordered;
  ordered.reserve(list.size());
  for (const auto& conversation : list)
    ordered.push_back(&conversation);
  std::stable_sort(
      ordered.begin(), ordered.end(),
      [](const Conversation* a, const Conversation* b) { return seconds_of(*a) > seconds_of(*b); });
  return ordered;
}

}  // namespace tivak::core
