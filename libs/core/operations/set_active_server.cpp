#include "core/operations/set_active_server.hpp"

#include <utility>

#include <fmt/format.h>
#include <boost/asio/experimental/awaitable_operators.hpp>

#include "core/actor/actor.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/client.hpp"
#include "core/operations/history.hpp"
#include "core/operations/home_pages.hpp"
#include "core/operations/members.hpp"
#include "core/operations/nav_steps.hpp"
#include "core/operations/rest_failure.hpp"
#include "core/state/channel_access.hpp"
#include "core/state/channel_choice.hpp"
#include "core/state/channel_removal.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

using namespace boost::asio::experimental::awaitable_operators;
using boost::asio::awaitable;

// The prefetched page of the guessed channel: none when nothing was prefetched; an empty
// page when the prefetch failed or found the held copy fresh.
using Prefetch = std::optional<std::optional<HistoryPage>>;

std::optional<HistoryPage> page_of(HistoryFetch fetched) {
  if (auto* page = std::get_if<HistoryPage>(&fetched)) return std::move(*page);
  return std::nullopt;
}

awaitable<void> prefetch(const Client& client, std::optional<std::string> channel, Prefetch& out) {
  if (!channel) co_return;
  auto fetch = fetch_history(client, std::move(*channel));
  out.emplace(page_of(co_await std::move(fetch)));
}

awaitable<void> load_layout(const Client& client, std::string server) {
  auto call = client.rest().server_layout(server);
  auto layout = co_await std::move(call);
  if (!layout) co_return;  // the channel list still shows without it
  auto step = [server = std::move(server), layout = std::move(*layout)](Actor&,
                                                                        State& state) mutable {
    state.channels.layouts.insert_or_assign(server, std::move(layout));
    prune_collapsed_sections(state);
    state.record(Change::about(ChangeKind::channels, std::move(server)));
  };
  auto stored = client.request(std::move(step));
  co_await std::move(stored);
}

awaitable<void> skip() {
  co_return;
}

// The channel list and layout the state lacks, then the channel to open.
awaitable<void> load_and_choose(const Client& client, std::string server, const EnterReply& reply,
                                std::optional<std::string>& chosen) {
  auto channels = reply.channels_known ? skip() : load_server_channels(client, server);
  auto layout = reply.layout_known ? skip() : load_layout(client, server);
  co_await (std::move(channels) && std::move(layout));
  auto step = [server = std::move(server), hint = reply.channel, no_channel = reply.lurk](
                  Actor& actor, State& state) mutable {
    return channel_step(actor, state, server, std::move(hint), no_channel);
  };
  auto choose = client.request(std::move(step));
  chosen = co_await std::move(choose);
}

awaitable<void> open_channel(const Client& client, std::string server, EnterReply reply) {
  switch (reply.kind) {
    case EnterReply::Kind::entered:
      co_return;
    case EnterReply::Kind::cached_channel: {
      auto refresh = refresh_history(client, std::move(*reply.channel));
      co_await std::move(refresh);
      co_return;
    }
    case EnterReply::Kind::loading_channel: {
      auto load = load_history_then_read(client, std::move(*reply.channel));
      co_await std::move(load);
      co_return;
    }
    case EnterReply::Kind::needs_loads:
      break;
  }
  Prefetch prefetched;
  std::optional<std::string> chosen;
  auto pre = prefetch(client, reply.channel, prefetched);
  auto loads = load_and_choose(client, server, reply, chosen);
  co_await (std::move(pre) && std::move(loads));
  if (chosen) {
    std::optional<HistoryPage> page;
    if (chosen == reply.channel && prefetched) {
      page = std::move(*prefetched);
    } else {
      auto fetch = fetch_history(client, *chosen);
      page = page_of(co_await std::move(fetch));
    }
    auto apply = apply_history_then_read(client, std::move(*chosen), std::move(page));
    co_await std::move(apply);
  }
  auto view = client.request([](Actor& actor, State& state) { view_step(actor, state); });
  co_await std::move(view);
}

awaitable<void> load_roles(const Client& client, std::string server) {
  auto call = client.rest().server_roles(server);
  auto roles = co_await std::move(call);
  if (!roles) co_return;
  auto step = [server = std::move(server), roles = std::move(*roles)](Actor&,
                                                                      State& state) mutable {
    store_server_roles(state, std::move(server), std::move(roles));
  };
  auto stored = client.request(std::move(step));
  co_await std::move(stored);
}

awaitable<void> show_cached_members(const Client& client, std::string server) {
  auto step = [server](Actor&, State& state) -> std::optional<std::vector<std::string>> {
    const auto& shown = state.members.shown_server;
    if (shown && *shown == server) return std::nullopt;
    std::vector<std::string> users;
    if (const auto list = state.members.cache.find(server); list != state.members.cache.end()) {
      for (const auto& member : list->second)
        users.push_back(member->user_id);
    }
    return users;
  };
  auto ask = client.request(std::move(step));
  auto users = co_await std::move(ask);
  if (!users) co_return;
  auto show = show_members(client, std::move(server), std::move(*users));
  co_await std::move(show);
}

awaitable<void> load_or_show_members(const Client& client, std::string server, bool cached) {
  if (cached) {
    auto show = show_cached_members(client, std::move(server));
    co_await std::move(show);
    co_return;
  }
  auto load = load_members(client, std::move(server));
  (void)co_await std::move(load);  // a failed load shows nothing
}

awaitable<void> load_people(const Client& client, std::string server, bool roles_known,
                            bool members_cached) {
  auto roles = roles_known ? skip() : load_roles(client, server);
  auto members = load_or_show_members(client, std::move(server), members_cached);
  co_await (std::move(roles) && std::move(members));
}

}  // namespace

boost::asio::awaitable<void> set_active_server(const Client& client, std::string server,
                                               std::optional<std::string> channel) {
  auto step = [server, channel = std::move(channel)](Actor& actor, State& state) mutable {
    return enter_step(actor, state, server, std::move(channel));
  };
  auto enter = client.request(std::move(step));
  EnterReply reply = co_await std::move(enter);
  const bool roles_known = reply.roles_known;
  const bool members_cached = reply.members_cached;
  auto channel_branch = open_channel(client, server, std::move(reply));
  auto people_branch = load_people(client, std::move(server), roles_known, members_cached);
  co_await (std::move(channel_branch) && std::move(people_branch));
}

boost::asio::awaitable<void> load_server_channels(const Client& client, std::string server) {
  auto now = client.request([](Actor& actor, State&) { return actor.clocks().wall_ms(); });
  const std::int64_t started = co_await std::move(now);
  auto call = client.rest().server_channels(server);
  auto list = co_await std::move(call);
  if (!list) {
    log_rest_failure(fmt::format("GET /api/servers/{}/channels", server), list.error());
    co_return;
  }
  auto step = [server = std::move(server), list = std::move(*list), started](Actor& actor,
                                                                             State& state) mutable {
    auto replaced =
        replace_server_channels(state, server, std::move(list), started, actor.clocks().wall_ms());
    return std::move(replaced.places);
  };
  auto store = client.request(std::move(step));
  std::vector<Place> places = co_await std::move(store);
  auto replay = replay_places(client, std::move(places));
  co_await std::move(replay);
}

}  // namespace tivak::core
