// The message endpoints of the real REST interface.

#include "api/api/account/sign_up_calls.hpp"
#include "api/api/messages/message_calls.hpp"
#include "core/api_rest/client_rest/client_rest.hpp"
#include "core/api_rest/client_rest/endpoints_support.hpp"

namespace tivak::core {

namespace messages = api::messages;

Rest<void> ClientRest::change_password(std::string current, std::string next) {
  return api::account::change_password(client_, std::move(current), std::move(next));
}

Rest<std::vector<ChatMessage>> ClientRest::channel_messages(std::string channel,
                                                            std::optional<std::string> before,
                                                            std::optional<std::string> after) {
  return reshaped<std::vector<ChatMessage>>(
      messages::list_messages(client_, std::move(channel), std::move(before), std::move(after)));
}

Rest<MessagesAround> ClientRest::messages_around(std::string channel, std::string message) {
  return reshaped<MessagesAround>(
      messages::messages_around(client_, std::move(channel), std::move(message)));
}

Rest<ChatMessage> ClientRest::edit_message(std::string channel, std::string message,
                                           std::string content,
                                           api::AttachmentChanges attachments) {
  return reshaped<ChatMessage>(messages::edit_message(
      client_, std::move(channel), std::move(message), std::move(content), std::move(attachments)));
}

Rest<void> ClientRest::delete_message(std::string channel, std::string message) {
  return messages::delete_message(client_, std::move(channel), std::move(message));
}

Rest<ThreadReply> ClientRest::edit_thread_reply(std::string channel, std::string message,
                                                std::string reply, std::string content,
                                                api::AttachmentChanges attachments) {
  return reshaped<ThreadReply>(
      messages::edit_thread_reply(client_, std::move(channel), std::move(message), std::move(reply),
                                  std::move(content), std::move(attachments)));
}

Rest<void> ClientRest::delete_thread_reply(std::string channel, std::string message,
                                           std::string reply) {
  return messages::delete_thread_reply(client_, std::move(channel), std::move(message),
                                       std::move(reply));
}

Rest<void> ClientRest::pin_message(std::string channel, std::string message, bool pinned) {
  return messages::pin_message(client_, std::move(channel), std::move(message), pinned);
}

Rest<std::vector<ChatMessage>> ClientRest::pinned_messages(std::string channel,
                                                           std::optional<std::string> before) {
  return reshaped<std::vector<ChatMessage>>(
      messages::pinned_messages(client_, std::move(channel), std::move(before)));
}

Rest<void> ClientRest::remove_embed(std::string channel, std::string message,
                                    std::optional<std::string> reply, std::string url) {
  return messages::remove_embed(client_, std::move(channel), std::move(message), std::move(reply),
                                std::move(url));
}

}  // namespace tivak::core
