#pragma once

// The server endpoints: create, change, delete, leave and join a server, hand it over, its
// join notice and AFK channel, its icon, the servers shared with another user, and its
// channel layout.

#include <optional>
#include <string>
#include <vector>

#include "api/api/servers/join_notice.hpp"
#include "api/api/servers/layout.hpp"
#include "api/api/servers/server.hpp"
#include "api/client/api_client.hpp"
#include "api/upload/file_form.hpp"

namespace tivak::api::servers {

// The icon address is sent as null.
ApiOperation<Server> create_server(ApiClient client, std::string name);
ApiOperation<Server> update_server(ApiClient client, std::string server, std::string name,
                                   std::optional<std::string> icon_url);
ApiOperation<void> delete_server(ApiClient client, std::string server);
ApiOperation<void> leave_server(ApiClient client, std::string server);
ApiOperation<Server> join_server(ApiClient client, std::string code);
ApiOperation<Server> join_server_with_pass(ApiClient client, std::string server);
ApiOperation<Server> transfer_server_ownership(ApiClient client, std::string server,
                                               std::string new_owner);
ApiOperation<JoinNotice> join_notice(ApiClient client, std::string server);
// `held` is the server as the client holds it: its name and icon are sent along.
ApiOperation<JoinNotice> set_join_notice(ApiClient client, Server held, bool on,
                                         std::optional<std::string> channel);
ApiOperation<Server> set_afk_channel(ApiClient client, Server held,
                                     std::optional<std::string> channel);
ApiOperation<Server> upload_server_icon(ApiClient client, std::string server,
                                        upload::UploadFile picture);
ApiOperation<std::vector<Server>> mutual_servers(ApiClient client, std::string user);

ApiOperation<Nodes> server_layout(ApiClient client, std::string server);
ApiOperation<Nodes> update_server_layout(ApiClient client, std::string server,
                                         std::vector<LayoutNode> nodes);

}  // namespace tivak::api::servers
