#pragma once

// Direct-message conversations: the list and unread counts, starting and opening one,
// closing one, and the group calls (add members, leave, rename, widen the call).

#include <string>
#include <vector>

#include "api/api/account/bootstrap.hpp"
#include "api/api/dm/dm_conversation.hpp"
#include "api/client/api_client.hpp"

namespace tivak::api::dm {

ApiOperation<std::vector<DmConversationDto>> dms(ApiClient client);
ApiOperation<UnreadCounts> dms_unread(ApiClient client);
ApiOperation<DmConversationDto> create_dm(ApiClient client, std::string other_user);
ApiOperation<DmConversationDto> open_existing_dm(ApiClient client, std::string other_user);
ApiOperation<void> close_dm(ApiClient client, std::string conversation);
ApiOperation<DmConversationDto> add_group_dm_members(ApiClient client, std::string conversation,
                                                     std::vector<std::string> users);
ApiOperation<void> leave_group_dm(ApiClient client, std::string conversation);
ApiOperation<DmConversationDto> rename_group_dm(ApiClient client, std::string conversation,
                                                std::string name);
ApiOperation<DmConversationDto> expand_dm_call(ApiClient client, std::string conversation,
                                               std::vector<std::string> invitees);

}  // namespace tivak::api::dm
