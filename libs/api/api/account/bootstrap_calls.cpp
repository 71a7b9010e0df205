#include "api/api/account/bootstrap_calls.hpp"

#include <fmt/format.h>

#include "api/client/answer_reading.hpp"
#include "api/http/percent_encoding.hpp"

namespace tivak::api {

ApiOperation<BootstrapData> bootstrap(const ApiClient& client) {
  return call_json<BootstrapData>(client, ApiRequest::make(http::Method::get, "/api/bootstrap"));
}

ApiOperation<BootstrapServersData> bootstrap_servers(const ApiClient& client) {
  return call_json<BootstrapServersData>(
      client, ApiRequest::make(http::Method::get, "/api/bootstrap/servers"));
}

ApiOperation<base::json::Value> client_config(const ApiClient& client) {
  return call_json<base::json::Value>(
      client, ApiRequest::make(http::Method::get, "/api/users/me/client-config"));
}

ApiOperation<void> put_client_config(const ApiClient& client, std::string_view origin,
                                     const base::json::Value& config) {
  auto request = ApiRequest::make(
      http::Method::put,
      fmt::format("/api/users/me/client-config?origin={}", http::encode_component(origin)));
  request.body = base::json::dump(config);
  return call_discarding(client, std::move(request));
}

}  // namespace tivak::api
