#pragma once

// The messages around one message, as the answer carries them, with whether older and newer
// messages exist beyond them.

#include <vector>

#include "api/api/messages/message.hpp"
#include "base/json.hpp"

namespace tivak::api {

struct MessagesAround {
  std::vector<Message> messages;
  bool has_older = false;
  bool has_newer = false;

  static constexpr auto json_record() {
    using namespace base::json;
    using M = MessagesAround;
    return record<M>("MessagesAround", defaulted("messages", &M::messages),
                     defaulted("hasOlder", &M::has_older), defaulted("hasNewer", &M::has_newer));
  }
  friend bool operator==(const MessagesAround&, const MessagesAround&) = default;
};

}  // namespace tivak::api
