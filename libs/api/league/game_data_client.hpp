#pragma once

// The one HTTP client through which the game-moment detection reads the game's live data from
// an HTTPS endpoint on this machine. That endpoint's certificate is the game's own and cannot be
// verified, so the client is kept to this machine: only a literal loopback address is asked, no
// proxy is used, no redirect followed, and an answer larger than the cap fails.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <boost/asio/awaitable.hpp>

#include "api/http/client.hpp"

namespace tivak::api::league {

inline constexpr std::chrono::milliseconds kTimeLimit{2000};
inline constexpr std::size_t kMaxAnswer = 8 * 1024 * 1024;

class GameDataClient {
 public:
  explicit GameDataClient(http::Client http) : http_(std::move(http)) {}

  // A GET of `url`; an address off this machine fails as an invalid request, unsent.
  boost::asio::awaitable<http::Result> get(std::string url) const;

 private:
  http::Client http_;
};

// An http or https address whose host is a literal loopback address (127.x.y.z or [::1]),
// without user information.
bool on_this_machine(std::string_view url);

// Built on the first call, from whichever thread, and kept for the process; null when building
// failed, which is not tried again.
std::shared_ptr<const GameDataClient> http_client();

}  // namespace tivak::api::league
