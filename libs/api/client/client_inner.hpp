#pragma once

// What all copies of one ApiClient share. Lock order: the refresh lock first; under it the
// session lock and the last-refresh lock are each taken alone, briefly, and never across a wait.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/async_lock.hpp"

namespace tivak::api {

struct ApiClient::Inner {
  Inner(ApiConfig config_, http::Client http_, std::shared_ptr<SessionStore> store_,
        std::shared_ptr<client::ClientClock> clock_)
      : config(std::move(config_)),
        http(std::move(http_)),
        store(std::move(store_)),
        clock(std::move(clock_)),
        language(config.language) {}
  ~Inner() { auth_changes->close(); }
  Inner(const Inner&) = delete;
  Inner& operator=(const Inner&) = delete;

  const ApiConfig config;
  const http::Client http;
  const std::shared_ptr<SessionStore> store;
  const std::shared_ptr<client::ClientClock> clock;
  // Sent as Accept-Language; fixed for the client's life.
  const std::string language;

  mutable std::mutex session_lock;
  std::optional<StoredSession> session;
  std::atomic<std::uint64_t> session_generation{0};

  client::AsyncLock refresh_lock;
  std::atomic<std::uint64_t> refresh_count{0};
  mutable std::mutex last_refresh_lock;
  RefreshOutcome last_refresh;

  const std::shared_ptr<client::AuthChanges> auth_changes = client::AuthChanges::make();
};

namespace detail {
// The work behind ApiClient::refresh and ApiClient::adopt_auth, for the other calls of the client.
boost::asio::awaitable<RefreshOutcome> refresh(std::shared_ptr<ApiClient::Inner> inner);
bool adopt_auth(ApiClient::Inner& inner, const AuthResponse& answer, bool is_refresh,
                std::uint64_t generation);
}  // namespace detail

}  // namespace tivak::api
