#pragma once

// The core's record of what deleting the account would remove and what stands in its way.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/account/delete_preview.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"

namespace tivak::core {

struct DeleteBlockedServer {
  std::string server_id;
  std::string name;
  std::optional<std::string> icon_url;
  std::uint32_t other_member_count = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    using B = DeleteBlockedServer;
    return record<B>("DeleteBlockedServer", defaulted("serverId", &B::server_id),
                     defaulted("name", &B::name), optional_defaulted("iconUrl", &B::icon_url),
                     defaulted("otherMemberCount", &B::other_member_count));
  }
  friend bool operator==(const DeleteBlockedServer&, const DeleteBlockedServer&) = default;
};

struct DeleteServerRef {
  std::string server_id;
  std::string name;

  static constexpr auto json_record() {
    using namespace base::json;
    using S = DeleteServerRef;
    return record<S>("DeleteServerRef", defaulted("serverId", &S::server_id),
                     defaulted("name", &S::name));
  }
  friend bool operator==(const DeleteServerRef&, const DeleteServerRef&) = default;
};

struct DeleteAccountPreview {
  std::vector<DeleteBlockedServer> blocked_by;
  std::vector<DeleteServerRef> servers_to_delete;
  std::vector<std::string> wisps_to_delete;

  static constexpr auto json_record() {
    using namespace base::json;
    using P = DeleteAccountPreview;
    return record<P>("DeleteAccountPreview", defaulted("blockedBy", &P::blocked_by),
                     defaulted("serversToDelete", &P::servers_to_delete),
                     defaulted("wispsToDelete", &P::wisps_to_delete));
  }
  friend bool operator==(const DeleteAccountPreview&, const DeleteAccountPreview&) = default;
};

inline RestResult<DeleteAccountPreview> to_core(const api::DeleteAccountPreview& preview) {
  return reshape<DeleteAccountPreview>(preview);
}

}  // namespace tivak::core
