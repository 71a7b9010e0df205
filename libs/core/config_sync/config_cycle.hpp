#pragma once

// Keeping the service's copy of the client configuration and this installation's in step:
// the pull at boot, the debounced push after edits, the retries after a failed push. Each step
// runs as a task on the core runtime; the state is read under its shared lock (never across a
// wait) and changed only through actor requests.

#include <chrono>
#include <functional>

#include <boost/asio/awaitable.hpp>

namespace tivak::core {

class Client;

namespace client_config {

inline constexpr std::chrono::milliseconds kPushDelay{1500};
inline constexpr std::chrono::milliseconds kRetryDelay{15000};
inline constexpr std::chrono::milliseconds kPullDelays[] = {std::chrono::milliseconds(0),
                                                            std::chrono::milliseconds(5000),
                                                            std::chrono::milliseconds(15000)};

// How the cycle waits; tests hand in their own clock.
using Sleep = std::function<boost::asio::awaitable<void>(std::chrono::milliseconds)>;
// Waits on the runtime's own timer.
boost::asio::awaitable<void> runtime_sleep(std::chrono::milliseconds delay);

// After an edit that changed the synced part: pushes about 1.5 s later, unless a later edit
// changed the configuration meanwhile (that edit's own push then goes). Does not wait.
void push_soon(const Client& client, Sleep sleep = runtime_sleep);
// One push of the current configuration; true when the service accepted it. The dirty mark
// is cleared only when the client's values still match what was pushed.
boost::asio::awaitable<bool> push(const Client& client);
// A push; after a failure a retry task takes over.
boost::asio::awaitable<void> push_or_retry(Client client, Sleep sleep = runtime_sleep);
// Pushes every 15 s while signed in and dirty, until a push goes through.
boost::asio::awaitable<void> retry(Client client, Sleep sleep = runtime_sleep);
// At boot of a signed-in session: fetches the service's configuration (three tries), applies
// it unless local edits are still unpushed, then pushes the merged result at once.
boost::asio::awaitable<void> pull(Client client, Sleep sleep = runtime_sleep);

}  // namespace client_config
}  // namespace tivak::core
