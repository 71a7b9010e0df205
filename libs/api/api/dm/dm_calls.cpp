#include "api/api/dm/dm_calls.hpp"

#include "api/client/answer_reading.hpp"

namespace tivak::api::dm {
namespace {

using http::Method;

struct OtherUser {
  std::string other_user_id;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<OtherUser>("OtherUser", required("otherUserId", &OtherUser::other_user_id));
  }
};

struct UserIds {
  std::vector<std::string> user_ids;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<UserIds>("UserIds", required("userIds", &UserIds::user_ids));
  }
};

struct Invitees {
  std::vector<std::string> invitee_ids;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<Invitees>("Invitees", required("inviteeIds", &Invitees::invitee_ids));
  }
};

struct Name {
  std::string name;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<Name>("Name", required("name", &Name::name));
  }
};

ApiError refused(ApiFailure failure) {
  return failure_of(std::move(failure), {});
}

}  // namespace

ApiOperation<std::vector<DmConversationDto>> dms(ApiClient client) {
  return call_json<std::vector<DmConversationDto>>(std::move(client),
                                                   ApiRequest::make(Method::get, "/api/dms"));
}

ApiOperation<UnreadCounts> dms_unread(ApiClient client) {
  return call_json<UnreadCounts>(std::move(client),
                                 ApiRequest::make(Method::get, "/api/dms/unread"));
}

ApiOperation<DmConversationDto> create_dm(ApiClient client, std::string other_user) {
  auto request = ApiRequest::make(Method::post, "/api/dms");
  request.with_json(OtherUser{std::move(other_user)});
  return call_json<DmConversationDto>(std::move(client), std::move(request), "net.dm.createDm");
}

ApiOperation<DmConversationDto> open_existing_dm(ApiClient client, std::string other_user) {
  auto request = ApiRequest::make(Method::post, "/api/dms/open");
  request.with_json(OtherUser{std::move(other_user)});
  return call_json<DmConversationDto>(std::move(client), std::move(request),
                                      "net.dm.openExistingDm");
}

ApiOperation<void> close_dm(ApiClient client, std::string conversation) {
  auto path = api_path("/api/dms/{}", conversation);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request));
}

ApiOperation<DmConversationDto> add_group_dm_members(ApiClient client, std::string conversation,
                                                     std::vector<std::string> users) {
  auto path = api_path("/api/dms/{}/members", conversation);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  request.with_json(UserIds{std::move(users)});
  co_return co_await call_json<DmConversationDto>(std::move(client), std::move(request),
                                                  "net.dm.addGroupDmMembers");
}

ApiOperation<void> leave_group_dm(ApiClient client, std::string conversation) {
  auto path = api_path("/api/dms/{}/members/me", conversation);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request));
}

ApiOperation<DmConversationDto> rename_group_dm(ApiClient client, std::string conversation,
                                                std::string name) {
  auto path = api_path("/api/dms/{}/name", conversation);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::put, std::move(*path));
  request.with_json(Name{std::move(name)});
  co_return co_await call_json<DmConversationDto>(std::move(client), std::move(request),
                                                  "net.dm.renameGroupDm");
}

ApiOperation<DmConversationDto> expand_dm_call(ApiClient client, std::string conversation,
                                               std::vector<std::string> invitees) {
  auto path = api_path("/api/dms/{}/expand-call", conversation);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  request.with_json(Invitees{std::move(invitees)});
  co_return co_await call_json<DmConversationDto>(std::move(client), std::move(request),
                                                  "net.dm.expandDmCall");
}

}  // namespace tivak::api::dm
