#pragma once

// Message search within a server or a channel, and user search by name. The query travels
// percent-encoded; the limit is sent as given. No refusal carries an operation label.

#include <cstdint>
#include <string>
#include <vector>

#include "api/api/search/search_records.hpp"
#include "api/client/api_client.hpp"

namespace tivak::api::search {

ApiOperation<std::vector<UserSearchResult>> search_users(ApiClient client, std::string query);
ApiOperation<std::vector<MessageSearchResult>> search_server(ApiClient client, std::string server,
                                                             std::string query,
                                                             std::uint32_t limit);
ApiOperation<std::vector<MessageSearchResult>> search_channel(ApiClient client, std::string channel,
                                                              std::string query,
                                                              std::uint32_t limit);

}  // namespace tivak::api::search
