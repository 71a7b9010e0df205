#pragma once

// Bringing a channel's recent history into the state: waiting until the line knows which
// channel the user looks at, fetching the newest page unless the held copy is fresh, and
// applying the page while the channel is still the one open.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "core/core_error.hpp"
#include "core/records/chat_message.hpp"

namespace tivak::core {

class Client;

// One fetched page: the channel's newest messages, oldest first, and when the fetch began
// (milliseconds since 1970).
struct HistoryPage {
  std::vector<ChatMessage> messages;
  std::int64_t fetched_at = 0;
};

// The held history is fresh: nothing was fetched.
struct HistoryFresh {};

using HistoryFetch = std::variant<CoreError, HistoryFresh, HistoryPage>;

// The newest messages of a channel asked for at once.
inline constexpr std::uint32_t kHistoryPageSize = 50;

// Completes once no view request is in flight and, with the line up, the service has
// accepted the view the front end wants.
boost::asio::awaitable<void> wait_view_settled(const Client& client);

// Waits for the ready client and the settled view, then fetches the newest page unless the
// held copy is fresh.
boost::asio::awaitable<HistoryFetch> fetch_history(const Client& client, std::string channel);

// Hands the page to the state; with `only_if_active`, only while the channel is open. Clears
// the history-loading flag either way when applicable.
boost::asio::awaitable<void> apply_history(const Client& client, std::string channel,
                                           std::optional<HistoryPage> page, bool only_if_active);

// Fetch and apply; a failed fetch applies nothing.
boost::asio::awaitable<void> refresh_history(const Client& client, std::string channel);

// Apply, then mark the channel read when it is still open.
boost::asio::awaitable<void> apply_history_then_read(const Client& client, std::string channel,
                                                     std::optional<HistoryPage> page);

// Fetch (a failure counts as nothing fetched), apply, and mark read.
boost::asio::awaitable<void> load_history_then_read(const Client& client, std::string channel);

}  // namespace tivak::core
