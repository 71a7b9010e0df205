#pragma once

// One PUT of a body to a storage link, sent again after a transport failure or a status of
// 408, 429 or 500 and up: four attempts at most, pausing the client's retry base delay times
// 1, 2 and 4 between them. Every failure is labelled "net.uploads.block"; answers are never
// read. The request carries only the given headers: no token, no JSON content type.

#include <string>
#include <utility>
#include <vector>

#include "api/client/api_client.hpp"
#include "api/http/request.hpp"

namespace tivak::api::blob_blocks {

inline constexpr int kPutAttempts = 4;

boost::asio::awaitable<std::expected<void, ApiFailure>> put(std::string body, ApiClient client,
                                                            std::string link,
                                                            std::vector<http::Header> headers);

}  // namespace tivak::api::blob_blocks
