#include "api/client/api_client.hpp"

#include <fmt/format.h>

#include "api/client/client_inner.hpp"
#include "base/app_version.hpp"
#include "base/fatal.hpp"
#include "base/log/logger.hpp"

namespace tivak::api {

ApiClient ApiClient::create(ApiConfig config, std::shared_ptr<SessionStore> store,
                            Options options) {
  auto http = http::Client::create(http::ClientOptions{
      .user_agent = fmt::format("tivak-client/{}", base::app_version()), .ca_file = {}});
  if (!http) {
    base::fatal(fmt::format("the HTTP client is expected to build: {}", http.error().text()));
  }
  auto clock = options.clock ? std::move(options.clock) : client::wall_clock();
  auto inner = std::make_shared<Inner>(std::move(config), std::move(*http), std::move(store),
                                       std::move(clock));
  inner->session = inner->store->load();
  return ApiClient(std::move(inner));
}

const ApiConfig& ApiClient::config() const {
  return inner_->config;
}

const http::Client& ApiClient::http() const {
  return inner_->http;
}

client::ClientClock& ApiClient::clock() const {
  return *inner_->clock;
}

std::optional<std::string> ApiClient::token() const {
  std::lock_guard guard(inner_->session_lock);
  if (!inner_->session) return std::nullopt;
  return inner_->session->token;
}

std::optional<StoredSession> ApiClient::session() const {
  std::lock_guard guard(inner_->session_lock);
  return inner_->session;
}

std::uint64_t ApiClient::session_generation() const {
  return inner_->session_generation.load();
}

std::uint64_t ApiClient::refresh_count() const {
  return inner_->refresh_count.load();
}

client::AuthChanges::Receiver ApiClient::subscribe_auth_changes() const {
  return inner_->auth_changes->subscribe();
}

void ApiClient::sign_out() const {
  std::lock_guard guard(inner_->session_lock);
  inner_->session.reset();
  ++inner_->session_generation;
  // Under the session lock: an adoption waits for the file to be gone.
  if (auto cleared = inner_->store->clear(); !cleared) {
    base::log::warn("tivak_api::http", "session not cleared: {}", cleared.error());
  }
}

std::optional<AuthResponse> ApiClient::stored_sign_in() const {
  auto held = session();
  if (!held || !held->user_id) return std::nullopt;
  AuthResponse answer;
  answer.token = held->token.value_or("");
  answer.refresh_token = std::move(held->refresh_token);
  answer.user_id = std::move(*held->user_id);
  answer.nickname = std::move(held->nickname);
  answer.avatar_url = std::move(held->avatar_url);
  answer.banner_url = std::move(held->banner_url);
  answer.banner_color = std::move(held->banner_color);
  answer.avatar_color = std::move(held->avatar_color);
  answer.email = std::move(held->email);
  answer.flags = held->flags;
  answer.is_guest = held->is_guest;
  return answer;
}

}  // namespace tivak::api
