#include "api/api/members/member_calls.hpp"

#include <fmt/format.h>

#include "api/client/answer_reading.hpp"

namespace tivak::api::members {
namespace {

using http::Method;

ApiError refused(ApiFailure failure) {
  return failure_of(std::move(failure), {});
}

struct RoleIds {
  std::vector<std::string> role_ids;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<RoleIds>("RoleIds", required("roleIds", &RoleIds::role_ids));
  }
};

struct BanReason {
  std::optional<std::string> reason;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<BanReason>("BanReason", optional("reason", &BanReason::reason));
  }
};

std::string joined_ids(const std::vector<std::string>& ids) {
  std::string out;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) out += ',';
    out += http::encode_component(ids[i]);
  }
  return out;
}

}  // namespace

ApiOperation<MemberPage> member_page(ApiClient client, std::string server, std::uint32_t offset) {
  auto path = api_path("/api/servers/{}/members", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  *path += fmt::format("?limit={}&offset={}", kMemberPageSize, offset);
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<MemberPage>(std::move(client), std::move(request));
}

ApiOperation<std::vector<Member>> members_by_id(ApiClient client, std::string server,
                                                std::vector<std::string> users) {
  auto path = api_path("/api/servers/{}/members", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  *path += fmt::format("?ids={}", joined_ids(users));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<std::vector<Member>>(std::move(client), std::move(request));
}

ApiOperation<MemberPresenceMap> members_presence(ApiClient client, std::string server) {
  auto path = api_path("/api/servers/{}/members/presence", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<MemberPresenceMap>(std::move(client), std::move(request));
}

ApiOperation<void> kick_member(ApiClient client, std::string server, std::string user) {
  auto path = api_path("/api/servers/{}/members/{}", server, user);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request),
                                     "net.members.kickMember");
}

ApiOperation<std::vector<std::string>> set_member_roles(ApiClient client, std::string server,
                                                        std::string user,
                                                        std::vector<std::string> role_ids) {
  auto path = api_path("/api/servers/{}/members/{}/roles", server, user);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::put, std::move(*path));
  request.with_json(RoleIds{std::move(role_ids)});
  co_return co_await call_json<std::vector<std::string>>(std::move(client), std::move(request),
                                                         "net.members.setMemberRoles");
}

ApiOperation<std::vector<Role>> server_roles(ApiClient client, std::string server) {
  auto path = api_path("/api/servers/{}/roles", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<std::vector<Role>>(std::move(client), std::move(request));
}

ApiOperation<Role> create_role(ApiClient client, std::string server, RoleFields fields) {
  auto path = api_path("/api/servers/{}/roles", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  request.with_json(fields);
  co_return co_await call_json<Role>(std::move(client), std::move(request), "net.roles.createRole");
}

ApiOperation<Role> update_role(ApiClient client, std::string server, std::string role,
                               RoleFields fields) {
  auto path = api_path("/api/servers/{}/roles/{}", server, role);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::patch, std::move(*path));
  request.with_json(fields);
  co_return co_await call_json<Role>(std::move(client), std::move(request), "net.roles.updateRole");
}

ApiOperation<void> delete_role(ApiClient client, std::string server, std::string role) {
  auto path = api_path("/api/servers/{}/roles/{}", server, role);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request), "net.roles.deleteRole");
}

ApiOperation<std::vector<Role>> reorder_roles(ApiClient client, std::string server,
                                              std::vector<RolePosition> ordering) {
  auto path = api_path("/api/servers/{}/roles/positions", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::put, std::move(*path));
  request.with_json(RoleOrdering{std::move(ordering)});
  co_return co_await call_json<std::vector<Role>>(std::move(client), std::move(request),
                                                  "net.roles.reorderRoles");
}

ApiOperation<std::vector<ServerBan>> server_bans(ApiClient client, std::string server) {
  auto path = api_path("/api/servers/{}/bans", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<std::vector<ServerBan>>(std::move(client), std::move(request));
}

ApiOperation<void> ban_member(ApiClient client, std::string server, std::string user,
                              std::optional<std::string> reason) {
  auto path = api_path("/api/servers/{}/bans/{}", server, user);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::put, std::move(*path));
  request.with_json(BanReason{std::move(reason)});
  auto ban =
      co_await call_json<ServerBan>(std::move(client), std::move(request), "net.bans.banMember");
  if (!ban) co_return std::unexpected(std::move(ban.error()));
  co_return ApiResult<void>{};
}

ApiOperation<void> unban_member(ApiClient client, std::string server, std::string user) {
  auto path = api_path("/api/servers/{}/bans/{}", server, user);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request), "net.bans.unbanMember");
}

}  // namespace tivak::api::members
