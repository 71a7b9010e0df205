#pragma once

// Friends, friend requests and blocks.

#include <string>
#include <vector>

#include "api/api/account/bootstrap_records.hpp"
#include "api/api/social/friend.hpp"
#include "api/client/api_client.hpp"

namespace tivak::api::social {

ApiOperation<std::vector<FriendDto>> friends(ApiClient client);
ApiOperation<std::vector<FriendRequestDto>> friend_requests(ApiClient client);
ApiOperation<std::vector<SentFriendRequestDto>> sent_friend_requests(ApiClient client);
// The answer must be JSON; it is read and dropped.
ApiOperation<void> send_friend_request(ApiClient client, std::string addressee);
ApiOperation<void> accept_friend_request(ApiClient client, std::string requester);
ApiOperation<void> decline_friend_request(ApiClient client, std::string requester);
ApiOperation<void> withdraw_friend_request(ApiClient client, std::string addressee);
ApiOperation<void> remove_friend(ApiClient client, std::string user);
ApiOperation<BlockedUserDto> block_user(ApiClient client, std::string user);
ApiOperation<void> unblock_user(ApiClient client, std::string user);

}  // namespace tivak::api::social
