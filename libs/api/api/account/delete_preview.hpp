#pragma once

// What deleting the signed-in account would remove, and what stands in its way, as the
// preview answer carries it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::api {

// An owned server that still has other members: it must be handed over first.
struct DeleteAccountBlockedServer {
  std::string server_id;
  std::string name;
  std::optional<std::string> icon_url;
  std::uint32_t other_member_count = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    using B = DeleteAccountBlockedServer;
    return record<B>("DeleteAccountBlockedServer", defaulted("serverId", &B::server_id),
                     defaulted("name", &B::name), optional_defaulted("iconUrl", &B::icon_url),
                     defaulted("otherMemberCount", &B::other_member_count));
  }
  friend bool operator==(const DeleteAccountBlockedServer&,
                         const DeleteAccountBlockedServer&) = default;
};

// A server only the user is in: deleted with the account.
struct DeleteAccountServer {
  std::string server_id;
  std::string name;

  static constexpr auto json_record() {
    using namespace base::json;
    using S = DeleteAccountServer;
    return record<S>("DeleteAccountServer", defaulted("serverId", &S::server_id),
                     defaulted("name", &S::name));
  }
  friend bool operator==(const DeleteAccountServer&, const DeleteAccountServer&) = default;
};

struct DeleteAccountPreview {
  std::vector<DeleteAccountBlockedServer> blocked_by;
  std::vector<DeleteAccountServer> servers_to_delete;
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

}  // namespace tivak::api
