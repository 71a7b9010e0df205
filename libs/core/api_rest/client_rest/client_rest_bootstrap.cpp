// The first picture of the signed-in user's world and the per-user client configuration.

#include "api/api/account/bootstrap_calls.hpp"
#include "core/api_rest/client_rest/client_rest.hpp"

namespace tivak::core {
namespace {

namespace asio = boost::asio;

template <class Core, class Answer>
asio::awaitable<RestResult<Core>> carried_over(api::ApiOperation<Answer> call) {
  auto answer = co_await std::move(call);
  if (!answer) co_return std::unexpected(std::move(answer.error()));
  co_return to_core(*answer);
}

}  // namespace

Rest<BootstrapData> ClientRest::bootstrap() {
  return carried_over<BootstrapData>(api::bootstrap(client_));
}

Rest<BootstrapServers> ClientRest::bootstrap_servers() {
  return carried_over<BootstrapServers>(api::bootstrap_servers(client_));
}

Rest<Json> ClientRest::client_config() {
  return api::client_config(client_);
}

Rest<void> ClientRest::put_client_config(std::string origin, Json config) {
  // The body and the address are made now; the call keeps neither argument.
  return api::put_client_config(client_, origin, config);
}

}  // namespace tivak::core
