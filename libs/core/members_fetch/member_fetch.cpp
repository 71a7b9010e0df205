#include "core/members_fetch/member_fetch.hpp"

#include <algorithm>
#include <utility>
#include <variant>

#include <fmt/format.h>

#include "base/log/logger.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/client.hpp"
#include "core/operations/members.hpp"
#include "core/state/member_pages.hpp"
#include "core/state/people_sources.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

constexpr std::string_view kTarget = "tivak_core::rest";

}  // namespace

std::pair<base::log::Level, std::string> batch_failure_line(const api::ApiError& error) {
  if (std::holds_alternative<api::ApiError::Offline>(error.kind)) {
    return {base::log::Level::debug, fmt::format("{}: offline", kMemberFetchLabel)};
  }
  return {base::log::Level::warn, fmt::format("{}: {}", kMemberFetchLabel, error)};
}

std::vector<std::string> take_member_ids(State& state, std::string_view server,
                                         const std::vector<std::string>& requested) {
  auto asked = state.members.asked_ids.find(server);
  if (asked == state.members.asked_ids.end()) {
    asked = state.members.asked_ids.emplace(std::string(server), TextHashSet{}).first;
  }
  TextHashSet members;
  if (const auto list = state.members.cache.find(server); list != state.members.cache.end()) {
    for (const auto& member : list->second)
      members.insert(member->user_id);
  }
  std::vector<std::string> kept;
  for (const auto& id : requested) {
    if (members.contains(id)) continue;
    if (asked->second.insert(id).second) kept.push_back(id);
  }
  return kept;
}

std::vector<std::string> learn_fetched_members(State& state, std::string_view server,
                                               std::vector<MemberRecord> records,
                                               std::int64_t requested_at) {
  std::vector<KnownPerson> people;
  people.reserve(records.size());
  for (const auto& record : records)
    people.push_back(person_from_member(record));
  state.offer_people(std::move(people), requested_at);

  std::vector<std::string> fresh;
  if (state.members.cache.contains(server)) {
    MemberList shared;
    shared.reserve(records.size());
    for (auto& record : records) {
      if (!state.members.get(server, record.user_id) &&
          std::find(fresh.begin(), fresh.end(), record.user_id) == fresh.end()) {
        fresh.push_back(record.user_id);
      }
      shared.push_back(share(std::move(record)));
    }
    merge_members(state.members, server, std::move(shared), false);
  }
  state.record(Change::about(ChangeKind::members, std::string(server)));
  return fresh;
}

boost::asio::awaitable<void> member_fetch_task(Client client, std::string server,
                                               std::vector<std::string> requested) {
  auto take = [server, requested = std::move(requested)](Actor&, State& state) {
    return take_member_ids(state, server, requested);
  };
  auto taking = client.request(std::move(take));
  const std::vector<std::string> ids = co_await std::move(taking);
  for (std::size_t first = 0; first < ids.size(); first += kMemberFetchBatch) {
    const std::size_t end = std::min(ids.size(), first + kMemberFetchBatch);
    std::vector<std::string> batch(ids.begin() + static_cast<std::ptrdiff_t>(first),
                                   ids.begin() + static_cast<std::ptrdiff_t>(end));
    // The actor's clock, which also stamps the live presence the answer is weighed against.
    auto now = client.request([](Actor& actor, State&) { return actor.clocks().wall_ms(); });
    const std::int64_t requested_at = co_await std::move(now);
    auto call = client.rest().members_by_id(server, std::move(batch));
    auto answer = co_await std::move(call);
    if (!answer) {
      // The batch is not tried again; the others still go.
      const auto failure = batch_failure_line(answer.error());
      if (base::log::enabled(failure.first, kTarget)) {
        base::log::emit(failure.first, kTarget, failure.second);
      }
      continue;
    }
    auto learn = [server, records = std::move(*answer), requested_at](Actor&,
                                                                      State& state) mutable {
      return learn_fetched_members(state, server, std::move(records), requested_at);
    };
    auto learning = client.request(std::move(learn));
    std::vector<std::string> fresh = co_await std::move(learning);
    if (fresh.empty()) continue;
    auto show = show_members(client, server, std::move(fresh));
    co_await std::move(show);
  }
}

}  // namespace tivak::core
