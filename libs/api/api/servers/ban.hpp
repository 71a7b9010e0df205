#pragma once

// One ban of a server as the ban answers carry it: every key may be missing.

#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct ServerBan {
  std::string user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> avatar_color;
  std::optional<std::string> banned_by_id;
  std::optional<std::string> banned_by_nickname;
  std::optional<std::string> reason;
  std::string created_at;

  static constexpr auto json_record() {
    using namespace base::json;
    using B = ServerBan;
    return record<B>(
        "ServerBan", defaulted("userId", &B::user_id), optional_defaulted("nickname", &B::nickname),
        optional_defaulted("avatarUrl", &B::avatar_url),
        optional_defaulted("avatarColor", &B::avatar_color),
        optional_defaulted("bannedById", &B::banned_by_id),
        optional_defaulted("bannedByNickname", &B::banned_by_nickname),
        optional_defaulted("reason", &B::reason), defaulted("createdAt", &B::created_at));
  }
  friend bool operator==(const ServerBan&, const ServerBan&) = default;
};

}  // namespace tivak::api
