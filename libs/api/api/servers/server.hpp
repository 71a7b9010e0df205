#pragma once

// A server (community) as the REST answers carry it: read leniently, `createdAt` and the
// unread mark kept as texts.

#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct Server {
  std::string id;
  std::string name;
  std::optional<std::string> icon_url;
  std::string owner_id;
  std::optional<std::string> invite_code;
  std::string created_at;
  std::optional<std::string> unread;  // "mark" when the server has unread messages
  std::optional<std::string> afk_channel_id;

  static constexpr auto json_record() {
    using namespace base::json;
    using S = Server;
    return record<S>(
        "Server", defaulted("id", &S::id), defaulted("name", &S::name),
        optional_defaulted("iconUrl", &S::icon_url), defaulted("ownerId", &S::owner_id),
        optional_defaulted("inviteCode", &S::invite_code), defaulted("createdAt", &S::created_at),
        optional_defaulted("unread", &S::unread),
        optional_defaulted("afkChannelId", &S::afk_channel_id));
  }
  friend bool operator==(const Server&, const Server&) = default;
};

}  // namespace tivak::api
