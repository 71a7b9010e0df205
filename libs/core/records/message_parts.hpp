#pragma once

// The records nested in a chat message as the client writes it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/null_as_empty.hpp"
#include "base/json.hpp"
#include "core/records/attachment.hpp"

namespace tivak::core {

// One person's reaction with one emoji (the line's reaction event is line::Reaction).
struct Reaction {
  std::string emoji;
  std::string user_id;
  std::optional<std::string> author_nickname;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<Reaction>("Reaction", required("emoji", &Reaction::emoji),
                            required("userId", &Reaction::user_id),
                            optional_defaulted("authorNickname", &Reaction::author_nickname));
  }
  friend bool operator==(const Reaction&, const Reaction&) = default;
};

// The wisp command run that a message answers.
struct MessageRun {
  std::string id;
  std::string user;
  std::optional<std::string> name;
  std::optional<std::string> command;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<MessageRun>("MessageRun", required("id", &MessageRun::id),
                              required("user", &MessageRun::user),
                              optional_defaulted("name", &MessageRun::name),
                              optional_defaulted("command", &MessageRun::command));
  }
  friend bool operator==(const MessageRun&, const MessageRun&) = default;
};

// A copy of the message that one answers. Every key may be missing; a null attachment list
// is an empty one.
struct ReplySnapshot {
  std::string id;
  std::string content;
  std::optional<std::string> author_nickname;
  std::optional<std::string> author_id;
  std::vector<Attachment> attachments;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<ReplySnapshot>(
        "ReplySnapshot", defaulted("id", &ReplySnapshot::id),
        defaulted("content", &ReplySnapshot::content),
        optional_defaulted("authorNickname", &ReplySnapshot::author_nickname),
        optional_defaulted("authorId", &ReplySnapshot::author_id),
        defaulted<api::NullAsEmpty<std::vector<Attachment>>>("attachments",
                                                             &ReplySnapshot::attachments));
  }
  friend bool operator==(const ReplySnapshot&, const ReplySnapshot&) = default;
};

// One reply of a thread. Times are microseconds since 1970; card and embeds are kept as
// received. Read back from a JSON value, a null list is an empty one.
struct ThreadReply {
  std::string id;
  std::string content;
  std::string author_id;
  std::optional<std::string> author_nickname;
  std::optional<std::string> author_avatar_url;
  std::int64_t created_at = 0;
  bool is_edited = false;
  std::vector<Attachment> attachments;
  std::vector<Reaction> reactions;
  std::optional<base::json::Value> card;
  std::optional<std::vector<base::json::Value>> embeds;
  std::optional<std::int64_t> pinned_at;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<ThreadReply>(
        "ThreadReply", required("id", &ThreadReply::id), required("content", &ThreadReply::content),
        required("authorId", &ThreadReply::author_id),
        optional_defaulted("authorNickname", &ThreadReply::author_nickname),
        optional_defaulted("authorAvatarUrl", &ThreadReply::author_avatar_url),
        required<TimeText>("createdAt", &ThreadReply::created_at),
        defaulted("isEdited", &ThreadReply::is_edited),
        defaulted<api::NullAsEmpty<std::vector<Attachment>>>("attachments",
                                                             &ThreadReply::attachments),
        defaulted<api::NullAsEmpty<std::vector<Reaction>>>("reactions", &ThreadReply::reactions),
        optional_defaulted("card", &ThreadReply::card),
        optional_defaulted("embeds", &ThreadReply::embeds),
        optional_defaulted<OptionalTimeText>("pinnedAt", &ThreadReply::pinned_at));
  }
  friend bool operator==(const ThreadReply&, const ThreadReply&) = default;
};

}  // namespace tivak::core
