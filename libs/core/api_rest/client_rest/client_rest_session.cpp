// The session operations: the token, sign-in and sign-out, the waits on the sign-in's changes,
// and the log upload.

#include <variant>

#include <fmt/format.h>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "core/api_rest/client_rest/client_rest.hpp"

namespace tivak::core {
namespace {

namespace asio = boost::asio;
using api::client::AuthChanges;

RefreshVerdict verdict_of(api::RefreshVerdict verdict) {
  switch (verdict) {
    case api::RefreshVerdict::refreshed:
      return RefreshVerdict::fresh;
    case api::RefreshVerdict::unreachable:
      return RefreshVerdict::unreachable;
    case api::RefreshVerdict::refused:
      return RefreshVerdict::refused;
  }
  return RefreshVerdict::unreachable;
}

asio::awaitable<RefreshVerdict> run_refresh_session(api::ApiClient client) {
  const api::RefreshVerdict verdict = co_await client.refresh_session();
  co_return verdict_of(verdict);
}

asio::awaitable<void> run_wait_auth_change(AuthChanges::Receiver receiver) {
  const AuthChanges::Received received = co_await receiver.receive();
  // A refresh adopted or refused, or changes missed while behind: something changed.
  if (!std::holds_alternative<AuthChanges::Closed>(received)) co_return;
  // The client is gone: nothing changes any more. Wait until given up.
  asio::steady_timer forever(co_await asio::this_coro::executor,
                             std::chrono::steady_clock::time_point::max());
  co_await forever.async_wait(asio::use_awaitable);
}

LogUpload refused_batch(api::ApiError error) {
  co_return std::unexpected(api::LogUploadError{std::move(error)});
}

}  // namespace

std::optional<std::string> ClientRest::token() const {
  return client_.token();
}

asio::awaitable<RefreshVerdict> ClientRest::refresh_session() {
  return run_refresh_session(client_);
}

Rest<api::AuthResponse> ClientRest::login(std::string user, std::string password) {
  return client_.login(std::move(user), std::move(password));
}

Rest<void> ClientRest::logout() {
  // Takes the token held now, before the call first runs.
  return client_.logout();
}

void ClientRest::sign_out() {
  client_.sign_out();
}

std::optional<api::AuthResponse> ClientRest::stored_sign_in() const {
  return client_.stored_sign_in();
}

asio::awaitable<void> ClientRest::wait_signed_out() {
  // Subscribes now: a session that ends after this call is seen.
  return client_.wait_signed_out();
}

asio::awaitable<void> ClientRest::wait_auth_change() {
  return run_wait_auth_change(client_.subscribe_auth_changes());
}

LogUpload ClientRest::upload_logs(std::int64_t sent_at_ms, Json entries) {
  auto batch = base::json::from_value<std::vector<api::LogEntry>>(std::move(entries));
  if (!batch) {
    // The caller's own entries: nothing is sent.
    return refused_batch(
        api::ApiError{api::ApiError::Decode{fmt::format("log entries: {}", batch.error().text())}});
  }
  return api::upload_logs(client_, sent_at_ms, std::move(*batch));
}

}  // namespace tivak::core
