// Signing in and out, waiting for the session's end, and the refresh verdict.

#include <chrono>

#include <fmt/format.h>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "api/auth/login_request.hpp"
#include "api/client/answer_reading.hpp"
#include "api/client/client_inner.hpp"

namespace tivak::api {
namespace {

namespace asio = boost::asio;

constexpr std::string_view kLoginLabel = "auth.refused.login";
constexpr std::chrono::milliseconds kLogoutTimeLimit{15000};

asio::awaitable<std::expected<AuthResponse, ApiFailure>> run_call_auth(ApiClient client,
                                                                       ApiRequest request) {
  const std::string label = request.call_label();
  auto body = co_await client.execute(std::move(request));
  if (!body) co_return std::unexpected(std::move(body.error()));
  co_return read_answer<AuthResponse>(label, *body);
}

asio::awaitable<ApiResult<AuthResponse>> run_login(ApiClient client, LoginRequest body) {
  auto request = ApiRequest::make(http::Method::post, "/api/auth/login");
  request.with_json(body);
  auto answer = co_await client.call_auth(std::move(request));
  if (!answer) co_return std::unexpected(failure_of(std::move(answer.error()), kLoginLabel));
  client.adopt_auth(*answer, false, 0);
  co_return std::move(*answer);
}

asio::awaitable<ApiResult<void>> run_logout(http::Client http, http::Request request) {
  auto answer = co_await http.send(std::move(request));
  if (!answer) {
    co_return std::unexpected(ApiError::from_failure(
        ApiFailure{ApiFailure::Network{answer.error().text(), std::nullopt}}));
  }
  const auto status = static_cast<std::uint16_t>(answer->status);
  if (status >= 200 && status <= 299) co_return ApiResult<void>{};
  co_return std::unexpected(ApiError::from_failure(ApiFailure{ApiFailure::Status{
      fmt::format("logout answered {}", status), std::nullopt, std::nullopt, status}}));
}

asio::awaitable<void> run_wait_signed_out(client::AuthChanges::Receiver receiver) {
  while (true) {
    auto received = co_await receiver.receive();
    if (auto* change = std::get_if<client::AuthChanges::Change>(&received)) {
      if (!change->has_value()) co_return;
      continue;
    }
    if (std::holds_alternative<client::AuthChanges::Lagged>(received)) continue;
    // The client is gone: no session can end any more. Wait until given up.
    asio::steady_timer forever(co_await asio::this_coro::executor,
                               std::chrono::steady_clock::time_point::max());
    co_await forever.async_wait(asio::use_awaitable);
  }
}

asio::awaitable<RefreshVerdict> run_refresh_session(ApiClient client) {
  const RefreshOutcome outcome = co_await client.refresh();
  if (std::holds_alternative<RefreshOutcome::Unreachable>(outcome.kind)) {
    co_return RefreshVerdict::unreachable;
  }
  if (std::holds_alternative<RefreshOutcome::Refused>(outcome.kind)) {
    co_return RefreshVerdict::refused;
  }
  co_return RefreshVerdict::refreshed;
}

}  // namespace

asio::awaitable<std::expected<AuthResponse, ApiFailure>> ApiClient::call_auth(
    ApiRequest request) const {
  return run_call_auth(*this, std::move(request));
}

ApiOperation<AuthResponse> ApiClient::login(std::string username, std::string password) const {
  return run_login(*this,
                   LoginRequest{std::move(username), std::move(password), inner_->config.platform});
}

ApiOperation<void> ApiClient::logout() const {
  // The token is the one held now, not when the call first runs.
  auto token = this->token();
  if (!token) {
    return []() -> ApiOperation<void> { co_return ApiResult<void>{}; }();
  }
  http::Request request;
  request.method = http::Method::post;
  request.url = fmt::format("{}/api/auth/logout", inner_->config.base);
  request.headers.push_back({"Authorization", fmt::format("Bearer {}", *token)});
  request.time_limit = kLogoutTimeLimit;
  request.redirects = http::Redirects::never;
  return run_logout(inner_->http, std::move(request));
}

asio::awaitable<void> ApiClient::wait_signed_out() const {
  return run_wait_signed_out(subscribe_auth_changes());
}

asio::awaitable<RefreshVerdict> ApiClient::refresh_session() const {
  return run_refresh_session(*this);
}

}  // namespace tivak::api
