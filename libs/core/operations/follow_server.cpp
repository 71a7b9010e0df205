#include "core/operations/follow_server.hpp"

#include <cstdint>
#include <utility>

#include "base/log/logger.hpp"
#include "base/uuid.hpp"
#include "core/actor/actor.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/client.hpp"
#include "core/operations/line_requests.hpp"
#include "core/operations/rest_failure.hpp"
#include "core/state/state.hpp"
#include "core/state/voice_roster_merge.hpp"

namespace tivak::core {
namespace {

enum class Listed : std::uint8_t { known = 0, added = 1, stale = 2 };

Listed list_server(State& state, ServerRecord server, std::uint64_t generation) {
  if (state.app.session_epoch != generation) return Listed::stale;
  auto& list = state.servers.list;
  for (const auto& held : list) {
    if (held.id == server.id) return Listed::known;
  }
  list.push_back(std::move(server));
  state.record(ChangeKind::servers);
  return Listed::added;
}

}  // namespace

boost::asio::awaitable<void> follow_server_task(Client client, ServerRecord server, bool is_new,
                                                std::uint64_t generation) {
  const auto uuid = base::Uuid::parse(server.id);
  if (!uuid) co_return;

  base::json::Value data = base::json::Value::object();
  data["server"] = uuid->to_string();
  auto follow = line_request(client, "follow", std::move(data));
  LineResult followed = co_await std::move(follow);
  if (followed && *followed && !followed->value().is_null()) {
    followed = std::unexpected(LineRequestError(LineRequestError::SocketWent{}));
  }
  if (!followed) {
    base::log::warn("tivak_core::boot", "/follow failed, no live events until reconnect: {}",
                    followed.error().text());
  }

  auto ready = wait_ready(client);
  co_await std::move(ready);

  auto step = [server, generation](Actor&, State& state) mutable {
    return list_server(state, std::move(server), generation);
  };
  auto listed_step = client.request(std::move(step));
  const Listed listed = co_await std::move(listed_step);
  if (listed == Listed::stale || (listed == Listed::known && !is_new)) co_return;

  auto call = client.rest().voice_participants(server.id);
  auto roster = co_await std::move(call);
  if (!roster) {
    log_rest_failure("GET voice participants", roster.error());
    co_return;
  }
  auto store = [roster = std::move(*roster)](Actor&, State& state) mutable {
    store_voice_roster(state, std::move(roster));
  };
  auto stored = client.request(std::move(store));
  co_await std::move(stored);
}

}  // namespace tivak::core
