#pragma once

// A message as the REST answers carry it. Read leniently: every key may be missing; times
// and the kind number stay as sent, and `card`, `run` and `embeds` stay JSON values.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/messages/attachment.hpp"
#include "api/api/messages/call_event.hpp"
#include "api/api/messages/message_reaction.hpp"
#include "api/api/messages/reply_snapshot.hpp"
#include "api/api/messages/thread_reply.hpp"
#include "base/json.hpp"

namespace tivak::api {

struct Message {
  std::string id;
  std::string content;
  std::optional<std::int8_t> type;
  std::optional<CallEventInfo> call;
  Attachments attachments;
  std::string channel_id;
  std::string author_id;
  std::optional<std::string> author_nickname;
  std::optional<std::string> author_avatar_url;
  std::optional<std::string> imported_author_name;
  std::string created_at;
  bool is_edited = false;
  std::optional<std::string> server_id;
  std::optional<std::string> reply_to_message_id;
  std::optional<ReplySnapshot> reply_to;
  std::vector<ThreadReply> thread_replies;
  std::vector<MessageReaction> reactions;
  std::optional<base::json::Value> card;
  std::optional<base::json::Value> run;
  std::optional<std::vector<base::json::Value>> embeds;
  std::optional<std::vector<std::string>> tallied;
  std::optional<std::string> pinned_at;
  std::optional<std::string> thread_parent_id;

  static constexpr auto json_record() {
    using namespace base::json;
    using M = Message;
    return record<M>(
        "Message", defaulted("id", &M::id), defaulted("content", &M::content),
        optional_defaulted("type", &M::type), optional_defaulted("call", &M::call),
        defaulted("attachments", &M::attachments), defaulted("channelId", &M::channel_id),
        defaulted("authorId", &M::author_id),
        optional_defaulted("authorNickname", &M::author_nickname),
        optional_defaulted("authorAvatarUrl", &M::author_avatar_url),
        optional_defaulted("importedAuthorName", &M::imported_author_name),
        defaulted("createdAt", &M::created_at), defaulted("isEdited", &M::is_edited),
        optional_defaulted("serverId", &M::server_id),
        optional_defaulted("replyToMessageId", &M::reply_to_message_id),
        optional_defaulted("replyTo", &M::reply_to), defaulted("threadReplies", &M::thread_replies),
        defaulted("reactions", &M::reactions), optional_defaulted("card", &M::card),
        optional_defaulted("run", &M::run), optional_defaulted("embeds", &M::embeds),
        optional_defaulted("tallied", &M::tallied), optional_defaulted("pinnedAt", &M::pinned_at),
        optional_defaulted("threadParentId", &M::thread_parent_id));
  }
  friend bool operator==(const Message&, const Message&) = default;
};

}  // namespace tivak::api
