#pragma once

// What the driver queues for one connection task to write.

#include <cstdint>
#include <string>
#include <variant>

#include "core/runtime/channel.hpp"

namespace tivak::core::line {

struct OutgoingCommand {
  // One websocket text message.
  struct Text {
    std::string text;
  };
  // Close the websocket with this code and end.
  struct Close {
    std::uint16_t code = 1000;
  };
  std::variant<Text, Close> command;
};

using OutgoingSender = runtime::Sender<OutgoingCommand>;
using OutgoingReceiver = runtime::Receiver<OutgoingCommand>;

}  // namespace tivak::core::line
