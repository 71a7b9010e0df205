#pragma once

// One reply in the thread under a message, as the answer carries it: times stay texts.

#include <optional>
#include <string>
#include <vector>

#include "api/api/messages/attachment.hpp"
#include "api/api/messages/message_reaction.hpp"
#include "base/json.hpp"

namespace tivak::api {

struct ThreadReply {
  std::string id;
  std::string content;
  std::string author_id;
  std::optional<std::string> author_nickname;
  std::optional<std::string> author_avatar_url;
  std::string created_at;
  bool is_edited = false;
  Attachments attachments;
  std::vector<MessageReaction> reactions;
  std::optional<base::json::Value> card;                 // kept as it came
  std::optional<std::vector<base::json::Value>> embeds;  // each kept as it came
  std::optional<std::string> pinned_at;

  static constexpr auto json_record() {
    using namespace base::json;
    using T = ThreadReply;
    return record<T>("ThreadReply", defaulted("id", &T::id), defaulted("content", &T::content),
                     defaulted("authorId", &T::author_id),
                     optional_defaulted("authorNickname", &T::author_nickname),
                     optional_defaulted("authorAvatarUrl", &T::author_avatar_url),
                     defaulted("createdAt", &T::created_at), defaulted("isEdited", &T::is_edited),
                     defaulted("attachments", &T::attachments),
                     defaulted("reactions", &T::reactions), optional_defaulted("card", &T::card),
                     optional_defaulted("embeds", &T::embeds),
                     optional_defaulted("pinnedAt", &T::pinned_at));
  }
  friend bool operator==(const ThreadReply&, const ThreadReply&) = default;
};

}  // namespace tivak::api
