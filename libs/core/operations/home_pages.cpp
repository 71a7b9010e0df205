#include "core/operations/home_pages.hpp"

#include <utility>

#include "core/actor/actor.hpp"
#include "core/apply/channel_moves.hpp"
#include "core/client.hpp"
#include "core/operations/set_active_server.hpp"
#include "core/state/state.hpp"

namespace tivak::core {

boost::asio::awaitable<void> open_home_page(const Client& client, HomeSection section) {
  auto step = [section](Actor& actor, State& state) {
    auto left = leave_place(state, section);
    move_channel(actor, state, std::move(left), state.nav.active_channel_id,
                 actor.clocks().wall_ms());
  };
  auto open = client.request(std::move(step));
  co_await std::move(open);
}

boost::asio::awaitable<void> replay_places(const Client& client, std::vector<Place> places) {
  for (auto& place : places) {
    if (!place) {
      auto home = open_home_page(client, HomeSection::social);
      co_await std::move(home);
      continue;
    }
    auto reopen = set_active_server(client, std::move(*place), std::nullopt);
    co_await std::move(reopen);
  }
}

}  // namespace tivak::core
