#include "core/operations/history.hpp"

#include <algorithm>
#include <utility>

#include "core/actor/actor.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/client.hpp"
#include "core/line/driver/read_view.hpp"
#include "core/operations/history_readiness.hpp"
#include "core/operations/read_marks.hpp"
#include "core/state/message_tail.hpp"
#include "core/state/people_sources.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

struct Freshness {
  bool fresh = false;
  std::int64_t now_ms = 0;
};

}  // namespace

boost::asio::awaitable<void> wait_view_settled(const Client& client) {
  auto waiter = runtime::make_channel<std::monostate>();
  auto step = [tx = std::move(waiter.first)](Actor& actor, State&) mutable {
    line::LineContext& line = actor.line();
    if (line.view.settled(line.line_up())) {
      tx.send(std::monostate{});
    } else {
      line.view.waiters.push_back(std::move(tx));
    }
  };
  auto registered = client.request(std::move(step));
  co_await std::move(registered);
  // A waiter dropped unfired also ends the wait.
  auto settled = waiter.second.receive();
  (void)co_await std::move(settled);
}

boost::asio::awaitable<HistoryFetch> fetch_history(const Client& client, std::string channel) {
  auto settle = wait_view_settled(client);
  co_await std::move(settle);
  auto step = [channel](Actor& actor, State& state) {
    return Freshness{history_fresh(state, channel, freshness_view(actor, channel)),
                     actor.clocks().wall_ms()};
  };
  auto ask = client.request(std::move(step));
  const Freshness freshness = co_await std::move(ask);
  if (freshness.fresh) co_return HistoryFresh{};
  auto call = client.rest().channel_messages(channel, std::nullopt, std::nullopt);
  auto answer = co_await std::move(call);
  if (!answer) co_return CoreError(std::move(answer.error()));
  std::reverse(answer->begin(), answer->end());
  co_return HistoryPage{std::move(*answer), freshness.now_ms};
}

boost::asio::awaitable<void> apply_history(const Client& client, std::string channel,
                                           std::optional<HistoryPage> page, bool only_if_active) {
  auto step = [channel = std::move(channel), page = std::move(page), only_if_active](
                  Actor&, State& state) mutable {
    const auto& active = state.nav.active_channel_id;
    if (only_if_active && (!active || *active != channel)) return;
    if (std::exchange(state.messages.loading, false)) {
      state.record(Change::about(ChangeKind::messages, channel));
    }
    if (!page) return;
    state.learn_people(collect_unique(page->messages));
    merge_page(state.messages, channel, std::move(page->messages), page->fetched_at);
    state.record(Change::about(ChangeKind::messages, std::move(channel)));
  };
  auto applied = client.request(std::move(step));
  co_await std::move(applied);
}

boost::asio::awaitable<void> refresh_history(const Client& client, std::string channel) {
  auto fetch = fetch_history(client, channel);
  HistoryFetch fetched = co_await std::move(fetch);
  if (std::holds_alternative<CoreError>(fetched)) co_return;
  std::optional<HistoryPage> page;
  if (auto* got = std::get_if<HistoryPage>(&fetched)) page = std::move(*got);
  auto apply = apply_history(client, std::move(channel), std::move(page), true);
  co_await std::move(apply);
}

boost::asio::awaitable<void> apply_history_then_read(const Client& client, std::string channel,
                                                     std::optional<HistoryPage> page) {
  auto apply = apply_history(client, channel, std::move(page), true);
  co_await std::move(apply);
  auto step = [channel = std::move(channel)](Actor& actor, State& state) {
    const auto& active = state.nav.active_channel_id;
    if (active && *active == channel) mark_read(actor, state, channel);
  };
  auto read = client.request(std::move(step));
  co_await std::move(read);
}

boost::asio::awaitable<void> load_history_then_read(const Client& client, std::string channel) {
  auto fetch = fetch_history(client, channel);
  HistoryFetch fetched = co_await std::move(fetch);
  std::optional<HistoryPage> page;
  if (auto* got = std::get_if<HistoryPage>(&fetched)) page = std::move(*got);
  auto apply = apply_history_then_read(client, std::move(channel), std::move(page));
  co_await std::move(apply);
}

}  // namespace tivak::core
