#include "core/operations/members.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/uuid.hpp"
#include "core/actor/actor.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/client.hpp"
#include "core/line/driver/line_requests.hpp"
#include "core/state/member_pages.hpp"
#include "core/state/member_presence.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

struct ShownMembers {
  std::string server;
  std::vector<std::string> users;
};

// One "members.show" for a group of users of the active server; `result` learns whether the
// answer came and was applied (false at once when the server is no longer the active one).
void show_members_step(Actor& actor, State& state, const std::string& server,
                       const std::string& server_uuid, std::vector<std::string> users,
                       runtime::Sender<bool> result) {
  const auto& active = state.nav.active_server_id;
  if (!active || *active != server) {
    result.send(false);
    return;
  }
  state.members.shown_server = server;
  auto data = members_show_data(server_uuid, users);
  line::line_request_then(actor, state, "members.show", std::move(data),
                          [users = std::move(users), result = std::move(result)](
                              Actor& actor, State& state, line::CallOutcome outcome) {
                            const auto* answer = std::get_if<line::ServerAnswer>(&outcome);
                            const bool applied =
                                answer && answer->value &&
                                apply_members_show_answer(state, *answer->value, users,
                                                          actor.clocks().wall_ms());
                            result.send(applied);
                          });
}

}  // namespace

boost::asio::awaitable<CoreResult<void>> load_members(const Client& client, std::string server) {
  auto now = client.request([](Actor& actor, State&) { return actor.clocks().wall_ms(); });
  const std::int64_t requested_at = co_await std::move(now);
  auto call = client.rest().member_page(server, 0);
  auto page = co_await std::move(call);
  if (!page) co_return std::unexpected(CoreError(std::move(page.error())));
  auto step = [server = std::move(server), page = std::move(*page), requested_at](
                  Actor&, State& state) mutable {
    apply_member_page(state, std::move(server), std::move(page), 0, true, requested_at);
  };
  auto applied = client.request(std::move(step));
  co_await std::move(applied);
  auto show = show_active_members(client);
  co_await std::move(show);
  co_return CoreResult<void>{};
}

boost::asio::awaitable<void> show_active_members(const Client& client) {
  auto step = [](Actor&, State& state) -> std::optional<ShownMembers> {
    state.members.shown_server.reset();
    const auto& active = state.nav.active_server_id;
    if (!active) return std::nullopt;
    ShownMembers shown{*active, {}};
    if (const auto list = state.members.cache.find(*active); list != state.members.cache.end()) {
      shown.users.reserve(list->second.size());
      for (const auto& member : list->second)
        shown.users.push_back(member->user_id);
    }
    return shown;
  };
  auto ask = client.request(std::move(step));
  std::optional<ShownMembers> shown = co_await std::move(ask);
  if (!shown) co_return;
  auto show = show_members(client, std::move(shown->server), std::move(shown->users));
  co_await std::move(show);
}

boost::asio::awaitable<void> show_members(const Client& client, std::string server,
                                          std::vector<std::string> users) {
  const auto uuid = base::Uuid::parse(server);
  if (!uuid) co_return;
  const std::string server_uuid = uuid->to_string();
  for (std::size_t first = 0; first < users.size(); first += kShowMembersGroup) {
    const std::size_t last = std::min(users.size(), first + kShowMembersGroup);
    std::vector<std::string> group(users.begin() + static_cast<std::ptrdiff_t>(first),
                                   users.begin() + static_cast<std::ptrdiff_t>(last));
    auto result = runtime::make_channel<bool>();
    auto step = [server, server_uuid, group = std::move(group), tx = std::move(result.first)](
                    Actor& actor, State& state) mutable {
      show_members_step(actor, state, server, server_uuid, std::move(group), std::move(tx));
    };
    auto sent = client.request(std::move(step));
    co_await std::move(sent);
    auto answer = result.second.receive();
    const std::optional<bool> shown = co_await std::move(answer);
    if (!shown || !*shown) co_return;
  }
}

}  // namespace tivak::core
