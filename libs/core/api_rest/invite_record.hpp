#pragma once

// The core's record of one server invite: the creator's avatar keys of the answer are not
// kept.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/servers/invite.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"

namespace tivak::core {

struct ServerInvite {
  std::string id;
  std::string code;
  bool is_permanent = false;
  std::optional<std::string> created_by_id;
  std::optional<std::string> created_by_nickname;
  std::string created_at;  // kept as the service's text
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
                     defaulted("createdAt", &I::created_at),
                     optional_defaulted("expiresAt", &I::expires_at),
                     optional_defaulted("maxUses", &I::max_uses), defaulted("uses", &I::uses));
  }
  friend bool operator==(const ServerInvite&, const ServerInvite&) = default;
};

inline RestResult<ServerInvite> to_core(const api::ServerInvite& invite) {
  return reshape<ServerInvite>(invite);
}
inline RestResult<std::vector<ServerInvite>> to_core(
    const std::vector<api::ServerInvite>& invites) {
  return reshape<std::vector<ServerInvite>>(invites);
}

}  // namespace tivak::core
