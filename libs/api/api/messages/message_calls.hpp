#pragma once

// The message endpoints: pages of a channel's messages, the messages around one message, the
// pinned messages, pinning, editing and deleting messages and thread replies, and removing an
// embed. Answers are the API layer's records; refusals carry "net.messages.{operation}" except
// on the two history reads.

#include <optional>
#include <string>
#include <vector>

#include "api/api/messages/attachment_changes.hpp"
#include "api/api/messages/message.hpp"
#include "api/api/messages/messages_around.hpp"
#include "api/api/messages/thread_reply.hpp"
#include "api/client/api_client.hpp"
#include "base/json.hpp"

namespace tivak::api::messages {

inline constexpr unsigned kPageSize = 50;
inline constexpr unsigned kPinnedPageSize = 25;

// The edit body: `content`, `keepAttachmentIds` when a keep list is given, `addAttachments`
// when there is something to add (every attachment without its id).
base::json::Value edit_body_of(std::string content, const AttachmentChanges& changes);

// Both cursors may be given: `before` goes first. An empty cursor is still sent.
ApiOperation<std::vector<Message>> list_messages(ApiClient client, std::string channel,
                                                 std::optional<std::string> before,
                                                 std::optional<std::string> after);
ApiOperation<MessagesAround> messages_around(ApiClient client, std::string channel,
                                             std::string message);
ApiOperation<Message> edit_message(ApiClient client, std::string channel, std::string message,
                                   std::string content, AttachmentChanges changes);
ApiOperation<void> delete_message(ApiClient client, std::string channel, std::string message);
ApiOperation<ThreadReply> edit_thread_reply(ApiClient client, std::string channel,
                                            std::string message, std::string reply,
                                            std::string content, AttachmentChanges changes);
ApiOperation<void> delete_thread_reply(ApiClient client, std::string channel, std::string message,
                                       std::string reply);
// PUT pins, DELETE unpins.
ApiOperation<void> pin_message(ApiClient client, std::string channel, std::string message,
                               bool pinned);
ApiOperation<std::vector<Message>> pinned_messages(ApiClient client, std::string channel,
                                                   std::optional<std::string> before);
// The embed of a thread reply is removed at the reply's path; the embed is named by its address
// in the body.
ApiOperation<void> remove_embed(ApiClient client, std::string channel, std::string message,
                                std::optional<std::string> reply, std::string url);

}  // namespace tivak::api::messages
