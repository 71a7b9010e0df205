#pragma once

// Loading members of a server whom line events or messages named but the state does not hold:
// the ids gathered for a server are asked from the service by id, in batches, each id at most
// once per server for the life of the state, and the new members' presence is asked on the
// line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "api/error.hpp"
#include "base/log/level.hpp"
#include "core/api_rest/member_records.hpp"

namespace tivak::core {

class Client;
struct State;

inline constexpr std::size_t kMemberFetchBatch = 100;
// How a failed batch is named in the log.
inline constexpr std::string_view kMemberFetchLabel = "POST members by id";

// On the actor: the requested ids that are neither members of the server nor asked for
// before, in the order requested; they count as asked from now on.
std::vector<std::string> take_member_ids(State& state, std::string_view server,
                                         const std::vector<std::string>& requested);

// On the actor: the fetched people are offered against live presence newer than the request,
// and merged into the server's member list when the state holds one. Answers the ids that
// were not members before; records "members" for the server.
std::vector<std::string> learn_fetched_members(State& state, std::string_view server,
                                               std::vector<MemberRecord> records,
                                               std::int64_t requested_at);

// How a failed batch is logged: debug "{label}: offline" when the service could not be reached,
// else warning "{label}: {error}".
std::pair<base::log::Level, std::string> batch_failure_line(const api::ApiError& error);

// The task: takes the ids to load, asks them batch by batch (a failed batch is logged and
// skipped), learns each answer and asks the line for the new members' presence.
boost::asio::awaitable<void> member_fetch_task(Client client, std::string server,
                                               std::vector<std::string> requested);

}  // namespace tivak::core
