#pragma once

#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::core {

// One ban of a server. `created_at` is the service's own text, written back unchanged.
struct ServerBan {
  std::string user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> avatar_color;
  std::optional<std::string> reason;
  std::optional<std::string> banned_by_id;
  std::optional<std::string> banned_by_nickname;
  std::string created_at;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<ServerBan>("ServerBan", required("userId", &ServerBan::user_id),
                             optional_defaulted("nickname", &ServerBan::nickname),
                             optional_defaulted("avatarUrl", &ServerBan::avatar_url),
                             optional_defaulted("avatarColor", &ServerBan::avatar_color),
                             optional_defaulted("reason", &ServerBan::reason),
                             optional_defaulted("bannedById", &ServerBan::banned_by_id),
                             optional_defaulted("bannedByNickname", &ServerBan::banned_by_nickname),
                             required("createdAt", &ServerBan::created_at));
  }
  friend bool operator==(const ServerBan&, const ServerBan&) = default;
};

}  // namespace tivak::core
