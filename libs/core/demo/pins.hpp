#pragma once

// Pins in demo mode: the pin is recorded in the data set and its line event handed to the
// actor as if the line had delivered it; the pinned list is selected from the data set.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "base/json.hpp"
#include "core/records/chat_message.hpp"

namespace tivak::core::demo {

class DemoState;

// Applies a line frame's event on the actor and returns once it is applied; returns at once
// when the core has stopped or the frame carries no event.
boost::asio::awaitable<void> echo_event(std::shared_ptr<DemoState> demo, base::json::Value frame);

// Sets or clears the pin in the data set, then echoes the pin event. Always succeeds.
boost::asio::awaitable<void> pin(std::shared_ptr<DemoState> demo, std::string channel,
                                 std::string message, bool pinned);

// The pinned messages and pinned thread replies of a channel's list, in walk order (each
// message before its replies), those pinned strictly before the cursor when one is given.
std::vector<ChatMessage> pinned_of_channel(const std::vector<ChatMessage>& list,
                                           std::optional<std::int64_t> cursor);

// A thread reply as a message of the channel of the message that holds it.
ChatMessage reply_as_message(const ChatMessage& holder, const ThreadReply& reply);

}  // namespace tivak::core::demo
