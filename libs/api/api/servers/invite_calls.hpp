#pragma once

// A server's invites (the permanent one, the list, creating and deleting), the preview of an
// invite code, and custom emoji (usable, of a server, resolved by id, upload, delete).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/account/bootstrap_records.hpp"
#include "api/api/servers/invite.hpp"
#include "api/api/servers/invite_preview.hpp"
#include "api/client/api_client.hpp"
#include "api/upload/file_form.hpp"

namespace tivak::api::servers {

ApiOperation<ServerInvite> permanent_invite(ApiClient client, std::string server);
ApiOperation<std::vector<ServerInvite>> server_invites(ApiClient client, std::string server);
ApiOperation<ServerInvite> create_invite(ApiClient client, std::string server,
                                         std::optional<std::uint32_t> expires_in_minutes,
                                         std::optional<std::uint32_t> max_uses);
ApiOperation<void> delete_invite(ApiClient client, std::string server, std::string invite);
ApiOperation<InvitePreview> invite_preview(ApiClient client, std::string code);

ApiOperation<std::vector<CustomEmoji>> available_emojis(ApiClient client);
ApiOperation<std::vector<CustomEmoji>> server_emojis(ApiClient client, std::string server);
ApiOperation<std::vector<CustomEmoji>> resolve_emojis(ApiClient client,
                                                      std::vector<std::string> ids);
// The form holds the text part "name", then the picture as "file".
ApiOperation<CustomEmoji> upload_emoji(ApiClient client, std::string server, std::string name,
                                       upload::UploadFile picture);
ApiOperation<void> delete_emoji(ApiClient client, std::string server, std::string emoji);

}  // namespace tivak::api::servers
