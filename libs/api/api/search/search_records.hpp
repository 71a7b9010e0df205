#pragma once

// Search hits as the search answers carry them: a found message and a found user. Every key
// may be missing; `createdAt` stays a text.

#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct MessageSearchResult {
  std::string message_id;
  std::string channel_id;
  std::string channel_name;
  std::optional<std::string> server_id;
  std::string content;
  std::string author_id;
  std::optional<std::string> author_nickname;
  std::optional<std::string> author_avatar_url;
  std::string created_at;
  bool is_thread_reply = false;
  std::optional<std::string> thread_reply_id;
  bool has_attachment = false;

  static constexpr auto json_record() {
    using namespace base::json;
    using M = MessageSearchResult;
    return record<M>(
        "MessageSearchResult", defaulted("messageId", &M::message_id),
        defaulted("channelId", &M::channel_id), defaulted("channelName", &M::channel_name),
        optional_defaulted("serverId", &M::server_id), defaulted("content", &M::content),
        defaulted("authorId", &M::author_id),
        optional_defaulted("authorNickname", &M::author_nickname),
        optional_defaulted("authorAvatarUrl", &M::author_avatar_url),
        defaulted("createdAt", &M::created_at), defaulted("isThreadReply", &M::is_thread_reply),
        optional_defaulted("threadReplyId", &M::thread_reply_id),
        defaulted("hasAttachment", &M::has_attachment));
  }
  friend bool operator==(const MessageSearchResult&, const MessageSearchResult&) = default;
};

struct UserSearchResult {
  std::string id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> banner_url;
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;

  static constexpr auto json_record() {
    using namespace base::json;
    using U = UserSearchResult;
    return record<U>("UserSearchResult", defaulted("id", &U::id),
                     optional_defaulted("nickname", &U::nickname),
                     optional_defaulted("avatarUrl", &U::avatar_url),
                     optional_defaulted("bannerUrl", &U::banner_url),
                     optional_defaulted("bannerColor", &U::banner_color),
                     optional_defaulted("avatarColor", &U::avatar_color));
  }
  friend bool operator==(const UserSearchResult&, const UserSearchResult&) = default;
};

}  // namespace tivak::api
