#pragma once

// The first picture of the signed-in user's world, its server part alone, and the per-user
// client configuration that the service keeps. None of these carries an operation label.

#include <string>

#include "api/api/account/bootstrap.hpp"
#include "api/client/api_client.hpp"
#include "base/json.hpp"

namespace tivak::api {

ApiOperation<BootstrapData> bootstrap(const ApiClient& client);
ApiOperation<BootstrapServersData> bootstrap_servers(const ApiClient& client);
// Any JSON value; null for an empty answer.
ApiOperation<base::json::Value> client_config(const ApiClient& client);
// `origin` says where the change comes from; the answer is not read.
ApiOperation<void> put_client_config(const ApiClient& client, std::string_view origin,
                                     const base::json::Value& config);

}  // namespace tivak::api
