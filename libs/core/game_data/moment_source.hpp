#pragma once

// Where the game moments read a running match from: the game client's live data documents on
// this machine. One interface object per core; every request it starts keeps the shared HTTP
// client alive for as long as it runs.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/awaitable.hpp>

#include "api/league/game_data_client.hpp"

namespace tivak::core {

// The live data documents the moments read. Absent: the game is not reachable, or the
// document is not there.
class MomentSource {
 public:
  virtual ~MomentSource() = default;
  virtual boost::asio::awaitable<std::optional<std::string>> event_data() = 0;
  virtual boost::asio::awaitable<std::optional<std::string>> active_player_name() = 0;
  virtual boost::asio::awaitable<std::optional<std::string>> game_stats() = 0;
};

// The game client's live data interface on this machine.
inline constexpr std::string_view kLiveDataBase = "https://127.0.0.1:2999/liveclientdata";

// The HTTP side: made on first use, once (a failure to make it is not tried again).
class LiveClient {
 public:
  using Factory = std::shared_ptr<const api::league::GameDataClient> (*)();

  explicit LiveClient(std::string base = std::string(kLiveDataBase),
                      Factory factory = &api::league::http_client)
      : base_(std::move(base)), factory_(factory) {}

  // GET "{base}/{resource}": the body as text (bytes that are not UTF-8 replaced by U+FFFD)
  // for a 2xx answer; absent for any other outcome.
  boost::asio::awaitable<std::optional<std::string>> get(std::string_view resource);

 private:
  std::shared_ptr<const api::league::GameDataClient> http();

  std::string base_;
  Factory factory_;
  std::once_flag made_;
  std::shared_ptr<const api::league::GameDataClient> http_;
};

class LiveMomentSource final : public MomentSource {
 public:
  explicit LiveMomentSource(std::shared_ptr<LiveClient> client) : client_(std::move(client)) {}

  boost::asio::awaitable<std::optional<std::string>> event_data() override;
  boost::asio::awaitable<std::optional<std::string>> active_player_name() override;
  boost::asio::awaitable<std::optional<std::string>> game_stats() override;

 private:
  std::shared_ptr<LiveClient> client_;
};

// The text of possibly broken UTF-8: each byte sequence that does not decode becomes U+FFFD.
std::string valid_utf8(std::string_view bytes);

}  // namespace tivak::core
