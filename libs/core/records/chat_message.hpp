#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/null_as_empty.hpp"
#include "base/json.hpp"
#include "core/records/attachment.hpp"
#include "core/records/call_event.hpp"
#include "core/records/message_parts.hpp"

namespace tivak::core {

// What a message row shows. Written as a number: 0, 1, 2, and -1 for a kind this client
// does not know.
enum class MessageKind : std::uint8_t { normal, call, join, unknown };

// The kind as a number. Reading: null gives an ordinary message; 0, 1 and 2 their kinds; any
// other whole number that fits 64 signed bits a kind this client does not know.
struct MessageKindNumber {
  using Value = base::json::Value;
  static std::int64_t number(MessageKind kind);
  static MessageKind from_number(std::int64_t number);
  static bool read(base::json::TextReader& r, MessageKind& out);
  static bool read(base::json::ValueReader& r, Value& v, MessageKind& out);
  static void write(base::json::Writer& w, MessageKind kind) { w.i64(number(kind)); }
  static Value to_value(MessageKind kind) { return number(kind); }
};

// A chat message as the client holds it: the service's message with the client's own
// sending flags. Identifiers are kept as the service gave them; times are microseconds
// since 1970. The last five keys are written only when set. Read back from a JSON value,
// null stands for an empty list in each of the four lists.
struct ChatMessage {
  std::string id;
  std::string content;
  MessageKind type = MessageKind::normal;
  std::optional<CallEventInfo> call;
  std::vector<Attachment> attachments;
  std::string channel_id;
  std::string author_id;
  std::optional<std::string> author_nickname;
  std::optional<std::string> author_avatar_url;
  std::optional<std::string> imported_author_name;
  std::int64_t created_at = 0;
  bool is_edited = false;
  std::optional<std::string> server_id;
  std::optional<std::string> reply_to_message_id;
  std::optional<ReplySnapshot> reply_to;
  std::vector<ThreadReply> thread_replies;
  std::vector<Reaction> reactions;
  std::optional<base::json::Value> card;  // kept as received, keys in their order
  std::optional<MessageRun> run;
  std::optional<std::vector<base::json::Value>> embeds;
  std::vector<std::string> tallied;
  std::optional<std::int64_t> pinned_at;
  std::optional<std::string> thread_parent_id;
  bool aside = false;
  std::optional<base::json::Value> form;
  bool pending = false;  // sent, not yet heard back from the service
  bool failed = false;   // sending failed
  std::optional<std::string> send_id;

  // The service names its message record "Message" in reading failures.
  static constexpr auto json_record() {
    using namespace tivak::base::json;
    using api::NullAsEmpty;
    using M = ChatMessage;
    return record<M>(
        "Message", required("id", &M::id), defaulted("content", &M::content),
        defaulted<MessageKindNumber>("type", &M::type), optional_defaulted("call", &M::call),
        defaulted<NullAsEmpty<std::vector<Attachment>>>("attachments", &M::attachments),
        required("channelId", &M::channel_id), required("authorId", &M::author_id),
        optional_defaulted("authorNickname", &M::author_nickname),
        optional_defaulted("authorAvatarUrl", &M::author_avatar_url),
        optional_defaulted("importedAuthorName", &M::imported_author_name),
        required<TimeText>("createdAt", &M::created_at), defaulted("isEdited", &M::is_edited),
        optional_defaulted("serverId", &M::server_id),
        optional_defaulted("replyToMessageId", &M::reply_to_message_id),
        optional_defaulted("replyTo", &M::reply_to),
        defaulted<NullAsEmpty<std::vector<ThreadReply>>>("threadReplies", &M::thread_replies),
        defaulted<NullAsEmpty<std::vector<Reaction>>>("reactions", &M::reactions),
        optional_defaulted("card", &M::card), optional_defaulted("run", &M::run),
        optional_defaulted("embeds", &M::embeds),
        defaulted<NullAsEmpty<std::vector<std::string>>>("tallied", &M::tallied),
        optional_defaulted<OptionalTimeText>("pinnedAt", &M::pinned_at),
        optional_defaulted("threadParentId", &M::thread_parent_id),
        defaulted("aside", &M::aside).when_set(), optional_defaulted("form", &M::form).when_set(),
        defaulted("pending", &M::pending).when_set(), defaulted("failed", &M::failed).when_set(),
        optional_defaulted("sendId", &M::send_id).when_set());
  }
  friend bool operator==(const ChatMessage&, const ChatMessage&) = default;
};

}  // namespace tivak::core
