#include "core/records/chat_message.hpp"

namespace tivak::core {

namespace json = base::json;

std::int64_t MessageKindNumber::number(MessageKind kind) {
  switch (kind) {
    case MessageKind::normal:
      return 0;
    case MessageKind::call:
      return 1;
    case MessageKind::join:
      return 2;
    case MessageKind::unknown:
      return -1;
  }
  return -1;
}

MessageKind MessageKindNumber::from_number(std::int64_t number) {
  switch (number) {
    case 0:
      return MessageKind::normal;
    case 1:
      return MessageKind::call;
    case 2:
      return MessageKind::join;
    default:
      return MessageKind::unknown;
  }
}

bool MessageKindNumber::read(json::TextReader& r, MessageKind& out) {
  if (r.peek() == 'n') {
    out = MessageKind::normal;
    return r.read_literal("null");
  }
  std::int64_t number = 0;
  if (!json::Codec<std::int64_t>::read(r, number)) return false;
  out = from_number(number);
  return true;
}

bool MessageKindNumber::read(json::ValueReader& r, Value& v, MessageKind& out) {
  if (v.is_null()) {
    out = MessageKind::normal;
    return true;
  }
  std::int64_t number = 0;
  if (!json::Codec<std::int64_t>::read(r, v, number)) return false;
  out = from_number(number);
  return true;
}

}  // namespace tivak::core
