#pragma once

// The one object through which the client reaches the service's REST API. Cheap to copy: all
// copies share one HTTP client, the configuration, the signed-in session with its store, the
// token refresh and the auth-change broadcast.
//
//   auto client = ApiClient::create(config, session_store_for(folder));
//   auto body = co_await client.execute(ApiRequest::make(http::Method::get, "/api/bootstrap"));
//
// Every call is an Asio coroutine; cancelling it (through its cancellation slot) abandons the
// request, and a refresh it was running releases the refresh lock.

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "api/auth/auth_response.hpp"
#include "api/auth/stored_session.hpp"
#include "api/client/api_request.hpp"
#include "api/client/auth_changes.hpp"
#include "api/client/client_clock.hpp"
#include "api/client/refresh_outcome.hpp"
#include "api/client/session_store.hpp"
#include "api/config.hpp"
#include "api/error.hpp"
#include "api/http/client.hpp"

namespace tivak::api {

template <class T>
using ApiResult = std::expected<T, ApiError>;
template <class T>
using ApiOperation = boost::asio::awaitable<ApiResult<T>>;

class ApiClient {
 public:
  struct Options {
    // The wall clock when none.
    std::shared_ptr<client::ClientClock> clock;
  };

  // Loads the stored session once. Stops the program when the HTTP client cannot be built.
  static ApiClient create(ApiConfig config, std::shared_ptr<SessionStore> store,
                          Options options = {});

  const ApiConfig& config() const;
  const http::Client& http() const;
  client::ClientClock& clock() const;

  // A copy of the access token; none when signed out or the session holds none.
  std::optional<std::string> token() const;
  // A copy of the signed-in session.
  std::optional<StoredSession> session() const;
  // Moves on with every sign-in and sign-out.
  std::uint64_t session_generation() const;
  // Refreshes that reached an outcome of their own.
  std::uint64_t refresh_count() const;

  // Sends the request with the client's headers and token: one token refresh on a 401 (not
  // below /api/auth/), short Retry-After pauses for GET on 429 and 503. The body of a 2xx
  // answer, or how the call failed (no operation label yet).
  boost::asio::awaitable<std::expected<std::string, ApiFailure>> execute(ApiRequest request) const;

  // One refresh for the whole client: callers that queued behind a running refresh take its
  // outcome.
  boost::asio::awaitable<RefreshOutcome> refresh() const;
  // Writes a sign-in answer into the session and saves it; a refresh's answer is dropped (false)
  // when the session generation moved on since `generation`.
  bool adopt_auth(const AuthResponse& answer, bool is_refresh, std::uint64_t generation) const;
  // Runs a sign-in request and reads its answer; no operation label, nothing adopted.
  boost::asio::awaitable<std::expected<AuthResponse, ApiFailure>> call_auth(
      ApiRequest request) const;

  // Signs in with a user name and password and adopts the answer; refusals are labelled
  // "auth.refused.login".
  ApiOperation<AuthResponse> login(std::string username, std::string password) const;
  // Tells the service the session ends, with the token held when called; changes nothing here.
  ApiOperation<void> logout() const;
  // Completes once a refused refresh ends the session (subscribed when called); never when the
  // client goes away first.
  boost::asio::awaitable<void> wait_signed_out() const;
  boost::asio::awaitable<RefreshVerdict> refresh_session() const;

  // Forgets the session here and in the store; tells nobody.
  void sign_out() const;
  // The last sign-in answer rebuilt from the stored session; none without a user id.
  std::optional<AuthResponse> stored_sign_in() const;

  client::AuthChanges::Receiver subscribe_auth_changes() const;

  struct Inner;

 private:
  explicit ApiClient(std::shared_ptr<Inner> inner) : inner_(std::move(inner)) {}

  std::shared_ptr<Inner> inner_;
};

}  // namespace tivak::api
