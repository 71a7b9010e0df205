#pragma once

// Carrying message answers over into the client's records: messages (a page, the pinned
// list, an edited message) and an edited thread reply. Times become microseconds, the kind
// number a MessageKind and the run a MessageRun; a run, call or reaction that the lenient
// answer took but the client's record refuses fails the whole answer.

#include <vector>

#include "api/api/messages/message.hpp"
#include "api/api/messages/thread_reply.hpp"
#include "core/api_rest/answer_shape.hpp"
#include "core/records/chat_message.hpp"

namespace tivak::core {

inline RestResult<ChatMessage> to_core(const api::Message& message) {
  return reshape<ChatMessage>(message);
}
inline RestResult<std::vector<ChatMessage>> to_core(const std::vector<api::Message>& messages) {
  return reshape<std::vector<ChatMessage>>(messages);
}
inline RestResult<ThreadReply> to_core(const api::ThreadReply& reply) {
  return reshape<ThreadReply>(reply);
}

}  // namespace tivak::core
