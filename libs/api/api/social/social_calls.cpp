#include "api/api/social/social_calls.hpp"

#include "api/client/answer_reading.hpp"

namespace tivak::api::social {
namespace {

using http::Method;

struct Addressee {
  std::string addressee_id;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<Addressee>("Addressee", required("addresseeId", &Addressee::addressee_id));
  }
};

// A call whose answer must be JSON, read and dropped.
ApiOperation<void> call_reading_json(ApiClient client, ApiRequest request,
                                     std::string_view operation) {
  auto answer =
      co_await call_json<base::json::Value>(std::move(client), std::move(request), operation);
  if (!answer) co_return std::unexpected(std::move(answer.error()));
  co_return ApiResult<void>{};
}

ApiOperation<void> on_user(ApiClient client, Method method, std::string_view shape,
                           std::string user, std::string_view operation, bool read_answer) {
  auto path = api_path(fmt::runtime(shape), user);
  if (!path) co_return std::unexpected(failure_of(std::move(path.error()), {}));
  auto request = ApiRequest::make(method, std::move(*path));
  if (read_answer) {
    co_return co_await call_reading_json(std::move(client), std::move(request), operation);
  }
  co_return co_await call_discarding(std::move(client), std::move(request), operation);
}

}  // namespace

ApiOperation<std::vector<FriendDto>> friends(ApiClient client) {
  return call_json<std::vector<FriendDto>>(
      std::move(client), ApiRequest::make(Method::get, "/api/friendships/friends"));
}

ApiOperation<std::vector<FriendRequestDto>> friend_requests(ApiClient client) {
  return call_json<std::vector<FriendRequestDto>>(
      std::move(client), ApiRequest::make(Method::get, "/api/friendships/requests"));
}

ApiOperation<std::vector<SentFriendRequestDto>> sent_friend_requests(ApiClient client) {
  return call_json<std::vector<SentFriendRequestDto>>(
      std::move(client), ApiRequest::make(Method::get, "/api/friendships/sent-requests"));
}

ApiOperation<void> send_friend_request(ApiClient client, std::string addressee) {
  auto request = ApiRequest::make(Method::post, "/api/friendships/request");
  request.with_json(Addressee{std::move(addressee)});
  return call_reading_json(std::move(client), std::move(request), "net.social.sendFriendRequest");
}

ApiOperation<void> accept_friend_request(ApiClient client, std::string requester) {
  return on_user(std::move(client), Method::post, "/api/friendships/{}/accept",
                 std::move(requester), "net.social.acceptFriendRequest", true);
}

ApiOperation<void> decline_friend_request(ApiClient client, std::string requester) {
  return on_user(std::move(client), Method::post, "/api/friendships/{}/decline",
                 std::move(requester), "net.social.declineFriendRequest", false);
}

ApiOperation<void> withdraw_friend_request(ApiClient client, std::string addressee) {
  return on_user(std::move(client), Method::post, "/api/friendships/{}/withdraw",
                 std::move(addressee), "net.social.withdrawFriendRequest", false);
}

ApiOperation<void> remove_friend(ApiClient client, std::string user) {
  return on_user(std::move(client), Method::delete_, "/api/friendships/{}", std::move(user),
                 "net.social.removeFriend", false);
}

ApiOperation<BlockedUserDto> block_user(ApiClient client, std::string user) {
  auto path = api_path("/api/blocks/{}", user);
  if (!path) co_return std::unexpected(failure_of(std::move(path.error()), {}));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  co_return co_await call_json<BlockedUserDto>(std::move(client), std::move(request),
                                               "net.social.blockUser");
}

ApiOperation<void> unblock_user(ApiClient client, std::string user) {
  return on_user(std::move(client), Method::delete_, "/api/blocks/{}", std::move(user), {}, false);
}

}  // namespace tivak::api::social
