#include "core/config_sync/config_cycle.hpp"

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "api/error.hpp"
#include "base/log/logger.hpp"
#include "core/actor/spawn.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/config_sync/client_config.hpp"
#include "core/state/state.hpp"

namespace tivak::core::client_config {
namespace {

constexpr std::string_view kTarget = "tivak_core::client_config";

// The canonical bytes of the configuration as the state holds it now.
std::string current_bytes(const Client& client) {
  const auto reader = client.read();
  return canonical_bytes(to_json(*reader));
}

boost::asio::awaitable<void> debounced_push(Client client, std::string snapshot, Sleep sleep) {
  co_await sleep(kPushDelay);
  const std::string now = current_bytes(client);
  if (now != snapshot) co_return;  // a later edit pushes for itself
  co_await push_or_retry(std::move(client), std::move(sleep));
}

}  // namespace

boost::asio::awaitable<void> runtime_sleep(std::chrono::milliseconds delay) {
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, delay);
  co_await timer.async_wait(boost::asio::use_awaitable);
}

void push_soon(const Client& client, Sleep sleep) {
  std::string snapshot = current_bytes(client);
  spawn_task(client, [snapshot = std::move(snapshot), sleep = std::move(sleep)](Client c) {
    return debounced_push(std::move(c), snapshot, sleep);
  });
}

boost::asio::awaitable<bool> push(const Client& client) {
  Json config;
  {
    const auto reader = client.read();
    config = to_json(*reader);
  }
  const std::string pushed = canonical_bytes(config);
  std::string origin = client.shared()->first_id;
  const auto sent = co_await client.rest().put_client_config(std::move(origin), std::move(config));
  if (!sent) {
    base::log::warn(kTarget, "client config push failed: {}", sent.error());
    co_return false;
  }
  const std::string now = current_bytes(client);
  if (now == pushed) {
    auto clear = [](Actor&, State& state) { mark_pushed(state); };
    co_await client.request(clear);
  }
  co_return true;
}

boost::asio::awaitable<void> push_or_retry(Client client, Sleep sleep) {
  const bool pushed = co_await push(client);
  if (pushed) co_return;
  spawn_task(client, [sleep = std::move(sleep)](Client c) { return retry(std::move(c), sleep); });
}

boost::asio::awaitable<void> retry(Client client, Sleep sleep) {
  for (;;) {
    co_await sleep(kRetryDelay);
    bool wanted = false;
    {
      const auto reader = client.read();
      wanted = reader->auth.signed_in() && reader->settings.client_config_dirty;
    }
    if (!wanted) co_return;
    const bool pushed = co_await push(client);
    if (pushed) co_return;
  }
}

boost::asio::awaitable<void> pull(Client client, Sleep sleep) {
  std::optional<Json> fetched;
  for (const auto delay : kPullDelays) {
    if (delay.count() > 0) co_await sleep(delay);
    auto answer = co_await client.rest().client_config();
    if (answer) {
      fetched = std::move(*answer);
      break;
    }
    if (std::holds_alternative<api::ApiError::Offline>(answer.error().kind)) {
      base::log::debug(kTarget, "{}: offline", "GET client config");
    } else {
      base::log::warn(kTarget, "{}: {}", "GET client config", answer.error());
    }
  }
  if (!fetched) co_return;
  bool dirty = false;
  {
    const auto reader = client.read();
    dirty = reader->settings.client_config_dirty;
  }
  // Edits made here that never reached the service win over what it holds.
  if (!dirty) {
    // Bound first: a capturing temporary inside the await would be destroyed twice (g++ 12).
    auto apply = [config = std::move(*fetched)](Actor&, State& state) { read(state, config); };
    co_await client.request(std::move(apply));
  }
  co_await push_or_retry(std::move(client), std::move(sleep));
}

}  // namespace tivak::core::client_config
