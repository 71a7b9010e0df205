#pragma once

// The core's search hits: a found message, whose time is read, and a found user.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/search/search_records.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"

namespace tivak::core {

struct MessageHit {
  std::string message_id;
  std::string channel_id;
  std::string channel_name;
  std::optional<std::string> server_id;
  std::string content;
  std::string author_id;
  std::optional<std::string> author_nickname;
  std::optional<std::string> author_avatar_url;
  std::int64_t created_at = 0;  // microseconds since 1970; 0 when the text is no date-time
  bool is_thread_reply = false;
  std::optional<std::string> thread_reply_id;
  bool has_attachment = false;

  static constexpr auto json_record() {
    using namespace base::json;
    using M = MessageHit;
    return record<M>("MessageHit", defaulted("messageId", &M::message_id),
                     defaulted("channelId", &M::channel_id),
                     defaulted("channelName", &M::channel_name),
                     optional_defaulted("serverId", &M::server_id),
                     defaulted("content", &M::content), defaulted("authorId", &M::author_id),
                     optional_defaulted("authorNickname", &M::author_nickname),
                     optional_defaulted("authorAvatarUrl", &M::author_avatar_url),
                     defaulted<TimeText>("createdAt", &M::created_at),
                     defaulted("isThreadReply", &M::is_thread_reply),
                     optional_defaulted("threadReplyId", &M::thread_reply_id),
                     defaulted("hasAttachment", &M::has_attachment));
  }
  friend bool operator==(const MessageHit&, const MessageHit&) = default;
};

struct UserHit {
  std::string id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> banner_url;
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;

  static constexpr auto json_record() {
    using namespace base::json;
    using U = UserHit;
    return record<U>("UserHit", defaulted("id", &U::id),
                     optional_defaulted("nickname", &U::nickname),
                     optional_defaulted("avatarUrl", &U::avatar_url),
                     optional_defaulted("bannerUrl", &U::banner_url),
                     optional_defaulted("bannerColor", &U::banner_color),
                     optional_defaulted("avatarColor", &U::avatar_color));
  }
  friend bool operator==(const UserHit&, const UserHit&) = default;
};

inline RestResult<std::vector<MessageHit>> to_core(
    const std::vector<api::MessageSearchResult>& hits) {
  return reshape<std::vector<MessageHit>>(hits);
}
inline RestResult<std::vector<UserHit>> to_core(const std::vector<api::UserSearchResult>& hits) {
  return reshape<std::vector<UserHit>>(hits);
}

}  // namespace tivak::core
