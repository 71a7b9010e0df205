#pragma once

// One invite of a server as the invite answers carry it; times stay texts.

#include <cstdint>
#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct ServerInvite {
  std::string id;
  std::string code;
  bool is_permanent = false;
  std::optional<std::string> created_by_id;
  std::optional<std::string> created_by_nickname;
  std::optional<std::string> created_by_avatar_url;
  std::optional<std::string> created_by_avatar_color;
  std::string created_at;
  std::optional<std::string> expires_at;
  std::optional<std::uint32_t> max_uses;
  std::uint32_t uses = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    using I = ServerInvite;
    return record<I>("ServerInvite", defaulted("id", &I::id), defaulted("code", &I::code),
                     defaulted("isPermanent", &I::is_permanent),
                     optional_defaulted("createdById", &I::created_by_id),
                     optional_defaulted("createdByNickname", &I::created_by_nickname),
                     optional_defaulted("createdByAvatarUrl", &I::created_by_avatar_url),
                     optional_defaulted("createdByAvatarColor", &I::created_by_avatar_color),
                     defaulted("createdAt", &I::created_at),
                     optional_defaulted("expiresAt", &I::expires_at),
                     optional_defaulted("maxUses", &I::max_uses), defaulted("uses", &I::uses));
  }
  friend bool operator==(const ServerInvite&, const ServerInvite&) = default;
};

}  // namespace tivak::api
