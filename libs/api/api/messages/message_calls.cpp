#include "api/api/messages/message_calls.hpp"

#include <fmt/format.h>

#include "api/api/messages/edit_body.hpp"
#include "api/client/answer_reading.hpp"

namespace tivak::api::messages {
namespace {

using http::Method;

void append_cursor(std::string& path, std::string_view key,
                   const std::optional<std::string>& cursor) {
  if (!cursor) return;
  path += fmt::format("&{}={}", key, http::encode_component(*cursor));
}

AddedAttachment added_from(const Attachment& attachment) {
  return AddedAttachment{attachment.url,       attachment.file_name, attachment.content_type,
                         attachment.size_mb,   attachment.width,     attachment.height,
                         attachment.expires_at};
}

ApiError refused(ApiFailure failure) {
  return failure_of(std::move(failure), {});
}

}  // namespace

base::json::Value edit_body_of(std::string content, const AttachmentChanges& changes) {
  std::optional<std::vector<AddedAttachment>> add;
  if (!changes.add.empty()) {
    add.emplace();
    for (const auto& attachment : changes.add)
      add->push_back(added_from(attachment));
  }
  return edit_body(std::move(content), changes.keep, add);
}

ApiOperation<std::vector<Message>> list_messages(ApiClient client, std::string channel,
                                                 std::optional<std::string> before,
                                                 std::optional<std::string> after) {
  auto path = api_path("/api/channels/{}/messages", channel);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  *path += fmt::format("?limit={}", kPageSize);
  append_cursor(*path, "before", before);
  append_cursor(*path, "after", after);
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<std::vector<Message>>(std::move(client), std::move(request));
}

ApiOperation<MessagesAround> messages_around(ApiClient client, std::string channel,
                                             std::string message) {
  auto path = api_path("/api/channels/{}/messages/around/{}", channel, message);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<MessagesAround>(std::move(client), std::move(request));
}

ApiOperation<Message> edit_message(ApiClient client, std::string channel, std::string message,
                                   std::string content, AttachmentChanges changes) {
  auto path = api_path("/api/channels/{}/messages/{}", channel, message);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::patch, std::move(*path));
  request.body = base::json::dump(edit_body_of(std::move(content), changes));
  co_return co_await call_json<Message>(std::move(client), std::move(request),
                                        "net.messages.editMessage");
}

ApiOperation<void> delete_message(ApiClient client, std::string channel, std::string message) {
  auto path = api_path("/api/channels/{}/messages/{}", channel, message);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request),
                                     "net.messages.deleteMessage");
}

ApiOperation<ThreadReply> edit_thread_reply(ApiClient client, std::string channel,
                                            std::string message, std::string reply,
                                            std::string content, AttachmentChanges changes) {
  auto path = api_path("/api/channels/{}/messages/{}/replies/{}", channel, message, reply);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::patch, std::move(*path));
  request.body = base::json::dump(edit_body_of(std::move(content), changes));
  co_return co_await call_json<ThreadReply>(std::move(client), std::move(request),
                                            "net.messages.editThreadReply");
}

ApiOperation<void> delete_thread_reply(ApiClient client, std::string channel, std::string message,
                                       std::string reply) {
  auto path = api_path("/api/channels/{}/messages/{}/replies/{}", channel, message, reply);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request),
                                     "net.messages.deleteThreadReply");
}

ApiOperation<void> pin_message(ApiClient client, std::string channel, std::string message,
                               bool pinned) {
  auto path = api_path("/api/channels/{}/messages/{}/pin", channel, message);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(pinned ? Method::put : Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request),
                                     "net.messages.pinMessage");
}

ApiOperation<std::vector<Message>> pinned_messages(ApiClient client, std::string channel,
                                                   std::optional<std::string> before) {
  auto path = api_path("/api/channels/{}/messages/pinned", channel);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  *path += fmt::format("?limit={}", kPinnedPageSize);
  append_cursor(*path, "before", before);
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<std::vector<Message>>(std::move(client), std::move(request),
                                                     "net.messages.pinnedMessages");
}

ApiOperation<void> remove_embed(ApiClient client, std::string channel, std::string message,
                                std::optional<std::string> reply, std::string url) {
  auto path =
      reply ? api_path("/api/channels/{}/messages/{}/replies/{}/embeds", channel, message, *reply)
            : api_path("/api/channels/{}/messages/{}/embeds", channel, message);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  base::json::Value body = base::json::Value::object();
  body["url"] = std::move(url);
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  request.body = base::json::dump(body);
  co_return co_await call_discarding(std::move(client), std::move(request),
                                     "net.messages.removeEmbed");
}

}  // namespace tivak::api::messages
