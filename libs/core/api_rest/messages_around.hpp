#pragma once

// The core's record of the messages around one message.

#include <vector>

#include "api/api/messages/messages_around.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"
#include "core/records/chat_message.hpp"

namespace tivak::core {

struct MessagesAround {
  std::vector<ChatMessage> messages;
  bool has_older = false;
  bool has_newer = false;

  static constexpr auto json_record() {
    using namespace base::json;
    using M = MessagesAround;
    return record<M>("MessagesAround", required("messages", &M::messages),
                     defaulted("hasOlder", &M::has_older), defaulted("hasNewer", &M::has_newer));
  }
  friend bool operator==(const MessagesAround&, const MessagesAround&) = default;
};

inline RestResult<MessagesAround> to_core(const api::MessagesAround& around) {
  return reshape<MessagesAround>(around);
}

}  // namespace tivak::core
