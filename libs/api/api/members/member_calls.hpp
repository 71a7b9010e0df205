#pragma once

// The member endpoints of a server: pages of the member list, members by id, their presence,
// kicking a member and setting a member's roles; and the role and ban endpoints.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/members/member.hpp"
#include "api/api/members/member_page.hpp"
#include "api/api/roles/role.hpp"
#include "api/api/servers/ban.hpp"
#include "api/client/api_client.hpp"

namespace tivak::api::members {

inline constexpr unsigned kMemberPageSize = 100;

ApiOperation<MemberPage> member_page(ApiClient client, std::string server, std::uint32_t offset);
// All ids in one request, joined with ",": each id percent-encoded, so that a comma inside an
// id cannot split it.
ApiOperation<std::vector<Member>> members_by_id(ApiClient client, std::string server,
                                                std::vector<std::string> users);
ApiOperation<MemberPresenceMap> members_presence(ApiClient client, std::string server);
ApiOperation<void> kick_member(ApiClient client, std::string server, std::string user);
ApiOperation<std::vector<std::string>> set_member_roles(ApiClient client, std::string server,
                                                        std::string user,
                                                        std::vector<std::string> role_ids);

ApiOperation<std::vector<Role>> server_roles(ApiClient client, std::string server);
ApiOperation<Role> create_role(ApiClient client, std::string server, RoleFields fields);
ApiOperation<Role> update_role(ApiClient client, std::string server, std::string role,
                               RoleFields fields);
ApiOperation<void> delete_role(ApiClient client, std::string server, std::string role);
ApiOperation<std::vector<Role>> reorder_roles(ApiClient client, std::string server,
                                              std::vector<RolePosition> ordering);

ApiOperation<std::vector<ServerBan>> server_bans(ApiClient client, std::string server);
// The ban record of the answer is read and dropped.
ApiOperation<void> ban_member(ApiClient client, std::string server, std::string user,
                              std::optional<std::string> reason);
ApiOperation<void> unban_member(ApiClient client, std::string server, std::string user);

}  // namespace tivak::api::members
