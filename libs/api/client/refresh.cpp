// The token refresh, single-flight for the whole client, and the adoption of sign-in answers.

#include <fmt/format.h>
#include <boost/asio/error.hpp>
#include <boost/system/system_error.hpp>

#include "api/client/client_inner.hpp"
#include "base/log/logger.hpp"

namespace tivak::api {
namespace {

namespace asio = boost::asio;

constexpr std::string_view kRefreshPath = "/api/auth/refresh";
constexpr std::int64_t kFreshForMs = 15000;

[[noreturn]] void throw_cancelled() {
  throw boost::system::system_error(asio::error::operation_aborted);
}

struct Snapshot {
  std::optional<std::string> token;
  std::optional<std::string> refresh_token;
  std::int64_t token_refreshed_at = 0;
};

// The exchange itself, for a session that has something to refresh with.
asio::awaitable<RefreshOutcome> exchange(std::shared_ptr<ApiClient::Inner> inner, Snapshot snapshot,
                                         std::uint64_t generation) {
  http::Request request;
  request.method = http::Method::post;
  request.url = fmt::format("{}{}", inner->config.base, kRefreshPath);
  request.headers.push_back({"Content-Type", "application/json"});
  request.time_limit = inner->config.request_timeout;
  if (snapshot.refresh_token)
    request.headers.push_back({"X-Refresh-Token", *snapshot.refresh_token});
  if (snapshot.token) {
    request.headers.push_back({"Authorization", fmt::format("Bearer {}", *snapshot.token)});
  }
  request.redirects = http::Redirects::never;

  auto answer = co_await inner->http.send(std::move(request));
  if (!answer) {
    // A refresh given up by its caller stores no outcome: the next waiter refreshes itself.
    if (answer.error().kind == http::HttpError::Kind::cancelled) throw_cancelled();
    co_return RefreshOutcome{RefreshOutcome::Unreachable{}};
  }
  const long status = answer->status;
  if (status < 200 || status > 299) {
    base::log::warn("tivak_api::http", "POST {} {}", kRefreshPath, status);
    if (status == 401 || status == 403) co_return RefreshOutcome{RefreshOutcome::Refused{}};
    co_return RefreshOutcome{RefreshOutcome::Unreachable{}};
  }
  auto read = base::json::from_text_counting_all<AuthResponse>(answer->body);
  if (!read) co_return RefreshOutcome{RefreshOutcome::Unreachable{}};
  if (!detail::adopt_auth(*inner, *read, true, generation)) {
    base::log::info("tivak_api::http", "a refresh landed after its session ended; dropped");
    co_return RefreshOutcome{RefreshOutcome::Unreachable{}};
  }
  inner->auth_changes->send(*read);
  co_return RefreshOutcome{RefreshOutcome::Refreshed{std::move(*read)}};
}

}  // namespace

namespace detail {

asio::awaitable<RefreshOutcome> refresh(std::shared_ptr<ApiClient::Inner> inner) {
  const std::uint64_t start_count = inner->refresh_count.load();
  auto held = co_await inner->refresh_lock.lock();
  if (inner->refresh_count.load() != start_count) {
    // Another refresh ended while this one waited: its outcome stands for this one too.
    std::lock_guard guard(inner->last_refresh_lock);
    co_return inner->last_refresh;
  }

  std::optional<Snapshot> snapshot;
  std::uint64_t generation = 0;
  {
    std::lock_guard guard(inner->session_lock);
    if (inner->session) {
      snapshot = Snapshot{inner->session->token, inner->session->refresh_token,
                          inner->session->token_refreshed_at};
    }
    generation = inner->session_generation.load();
  }

  RefreshOutcome outcome;
  if (snapshot && inner->clock->now_ms() - snapshot->token_refreshed_at < kFreshForMs) {
    outcome = RefreshOutcome{RefreshOutcome::Fresh{}};
  } else if (!snapshot || (!snapshot->token && !snapshot->refresh_token)) {
    outcome = RefreshOutcome{RefreshOutcome::Refused{}};
  } else {
    outcome = co_await exchange(inner, std::move(*snapshot), generation);
  }

  {
    std::lock_guard guard(inner->last_refresh_lock);
    inner->last_refresh = outcome;
  }
  ++inner->refresh_count;
  co_return outcome;
}

bool adopt_auth(ApiClient::Inner& inner, const AuthResponse& answer, bool is_refresh,
                std::uint64_t generation) {
  std::lock_guard guard(inner.session_lock);
  if (!is_refresh) {
    ++inner.session_generation;
  } else if (inner.session_generation.load() != generation) {
    return false;
  }
  if (!inner.session) inner.session = StoredSession{};
  auto& session = *inner.session;
  session.token = answer.token;
  session.user_id = answer.user_id;
  if (answer.refresh_token) session.refresh_token = answer.refresh_token;
  session.nickname = answer.nickname;
  session.avatar_url = answer.avatar_url;
  session.banner_url = answer.banner_url;
  session.banner_color = answer.banner_color;
  session.avatar_color = answer.avatar_color;
  session.email = answer.email;
  session.is_guest = answer.is_guest;
  session.flags = answer.flags.value_or(0);
  if (is_refresh) session.token_refreshed_at = inner.clock->now_ms();
  if (auto saved = inner.store->save(session); !saved) {
    base::log::warn("tivak_api::http", "session not saved: {}", saved.error());
  }
  return true;
}

}  // namespace detail

asio::awaitable<RefreshOutcome> ApiClient::refresh() const {
  return detail::refresh(inner_);
}

bool ApiClient::adopt_auth(const AuthResponse& answer, bool is_refresh,
                           std::uint64_t generation) const {
  return detail::adopt_auth(*inner_, answer, is_refresh, generation);
}

}  // namespace tivak::api
