// The request executor: headers and token, one refresh on a 401, Retry-After pauses.

#include <random>

#include <fmt/format.h>
#include <boost/asio/error.hpp>
#include <boost/system/system_error.hpp>

#include "api/client/client_inner.hpp"
#include "api/http/retry_after.hpp"
#include "base/log/logger.hpp"

namespace tivak::api {
namespace {

namespace asio = boost::asio;
using std::chrono::milliseconds;

constexpr std::string_view kAuthPaths = "/api/auth/";
constexpr int kMostPauses = 3;
constexpr milliseconds kLongestPause{30000};

http::Request build(const ApiClient::Inner& inner, const ApiRequest& request,
                    const std::optional<std::string>& token) {
  http::Request out;
  out.method = request.method;
  out.url = fmt::format("{}{}", inner.config.base, request.path);
  out.headers.push_back({"Content-Type", "application/json"});
  out.headers.push_back({"Accept-Language", inner.language});
  out.time_limit = request.timeout.value_or(inner.config.request_timeout);
  if (token) out.headers.push_back({"Authorization", fmt::format("Bearer {}", *token)});
  if (request.body) out.body = *request.body;
  out.redirects = http::Redirects::never;
  return out;
}

double jitter() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

// The pause a GET answered 429 or 503 asks for, when it is one to wait out.
std::optional<milliseconds> retry_pause(const ApiRequest& request, const http::Response& answer,
                                        int pauses_made,
                                        std::chrono::system_clock::time_point now) {
  if (request.method != http::Method::get) return std::nullopt;
  if (answer.status != 429 && answer.status != 503) return std::nullopt;
  if (pauses_made >= kMostPauses) return std::nullopt;
  auto value = answer.header("Retry-After");
  if (!value) return std::nullopt;
  auto delay = http::retry_after_delay(*value, now);
  if (!delay || delay->count() < 0 || *delay > kLongestPause) return std::nullopt;
  return milliseconds(static_cast<std::int64_t>(delay->count() * (1.0 + 0.2 * jitter())));
}

ApiFailure network_failure(std::string_view label, const http::HttpError& error) {
  return ApiFailure{
      ApiFailure::Network{fmt::format("{} network error: {}", label, error.text()), std::nullopt}};
}

asio::awaitable<std::expected<std::string, ApiFailure>> run(std::shared_ptr<ApiClient::Inner> inner,
                                                            ApiRequest request) {
  const std::string label = request.call_label();
  bool retried = false;
  int pauses = 0;
  while (true) {
    std::optional<std::string> token;
    {
      std::lock_guard guard(inner->session_lock);
      if (inner->session) token = inner->session->token;
    }
    auto answer = co_await inner->http.send(build(*inner, request, token));
    if (!answer) {
      // Given up by the caller: nothing is answered.
      if (answer.error().kind == http::HttpError::Kind::cancelled) {
        throw boost::system::system_error(asio::error::operation_aborted);
      }
      co_return std::unexpected(network_failure(label, answer.error()));
    }
    const auto status = static_cast<std::uint16_t>(answer->status);

    if (status == 401 && !retried && !request.path.starts_with(kAuthPaths)) {
      const RefreshOutcome outcome = co_await detail::refresh(inner);
      if (std::holds_alternative<RefreshOutcome::Unreachable>(outcome.kind)) {
        co_return std::unexpected(ApiFailure{
            ApiFailure::Network{fmt::format("{} 401, refresh unreachable", label), std::nullopt}});
      }
      if (std::holds_alternative<RefreshOutcome::Refused>(outcome.kind)) {
        base::log::warn("tivak_api::http", "{} 401 and token refresh failed", label);
        inner->auth_changes->send(std::nullopt);
        co_return std::unexpected(ApiFailure{ApiFailure::SignedOut{fmt::format("{} 401", label)}});
      }
      retried = true;
      continue;
    }

    if (auto pause = retry_pause(request, *answer, pauses, inner->clock->now())) {
      co_await inner->clock->pause(*pause);
      ++pauses;
      continue;
    }

    if (status >= 200 && status <= 299) co_return std::move(answer->body);
    co_return std::unexpected(
        ApiFailure::status(status, answer->body, fmt::format("{} {}", label, status)));
  }
}

}  // namespace

asio::awaitable<std::expected<std::string, ApiFailure>> ApiClient::execute(
    ApiRequest request) const {
  return run(inner_, std::move(request));
}

}  // namespace tivak::api
