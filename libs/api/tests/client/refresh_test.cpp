// The token refresh: single-flight, its outcomes, adoption of its answer, and the broadcast.

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "log_capture.hpp"
#include "rest_fixture.hpp"

namespace tivak::api::testing {
namespace {

using Refresh = RestTest;
using http::Method;

ApiRequest get(std::string path) {
  return ApiRequest::make(Method::get, std::move(path));
}

TEST_F(Refresh, TenCallsMeetingA401ShareOneRefresh) {
  // The stored token is not one the service issued: every first try is refused.
  service->answer("GET", "/api/me", Answer::json(200, R"({"ok":1})").with_token_check());
  serve_refresh(500ms);
  auto client = client_with_session("stale", "ref-1");

  std::vector<asio::awaitable<std::expected<std::string, ApiFailure>>> calls;
  for (int i = 0; i < 10; ++i)
    calls.push_back(client.execute(get("/api/me")));
  for (const auto& result : run_all(std::move(calls))) {
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, R"({"ok":1})");
  }
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 1u);
  EXPECT_EQ(service->count("GET", "/api/me"), 20u);
  // The nine that queued took the outcome of the one that refreshed.
  EXPECT_EQ(client.refresh_count(), 1u);

  const auto refresh = service->requests();
  auto sent = std::find_if(refresh.begin(), refresh.end(),
                           [](const auto& r) { return r.method == "POST"; });
  EXPECT_EQ(sent->header("X-Refresh-Token"), "ref-1");
  EXPECT_EQ(sent->bearer(), "stale");
  EXPECT_EQ(sent->header("Accept-Language"), std::nullopt);
  EXPECT_EQ(client.session()->refresh_token, "ref-2");
  EXPECT_EQ(client.session()->token_refreshed_at, clock->now_ms());
}

TEST_F(Refresh, NothingToRefreshWithSignsOut) {
  service->answer("GET", "/api/me", Answer::empty(401));
  auto client = make_client();
  auto changes = client.subscribe_auth_changes();
  LogCapture::get().clear();

  auto result = run(client.execute(get("/api/me")));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), (ApiFailure{ApiFailure::SignedOut{"GET /api/me 401"}}));
  EXPECT_EQ(ApiError::from_failure(result.error()), ApiError{ApiError::SignedOut{}});
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 0u);
  EXPECT_TRUE(LogCapture::get().has("tivak_api::http: GET /api/me 401 and token refresh failed"));
  // The session ended: the empty value went out.
  EXPECT_EQ(run(changes.receive()), client::AuthChanges::Received(client::AuthChanges::Change()));
}

TEST_F(Refresh, RefreshOutcomesByTheServiceAnswer) {
  struct Case {
    const char* name;
    Answer answer;
    ApiError expected;
  };
  const std::vector<Case> cases{
      {"refused 401", Answer::empty(401), ApiError{ApiError::SignedOut{}}},
      {"refused 403", Answer::empty(403), ApiError{ApiError::SignedOut{}}},
      {"server error", Answer::empty(500), ApiError{ApiError::Offline{}}},
      {"rate limited", Answer::retry_after(429, "1"), ApiError{ApiError::Offline{}}},
      {"unreadable", Answer::json(200, R"({"token":5})"), ApiError{ApiError::Offline{}}},
      {"empty", Answer::empty(200), ApiError{ApiError::Offline{}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    service->answer("GET", "/api/me", Answer::empty(401));
    service->answer("POST", "/api/auth/refresh", c.answer);
    auto client = client_with_session("t", "r");
    auto result = run(client.execute(get("/api/me")));
    ASSERT_FALSE(result);
    EXPECT_EQ(ApiError::from_failure(result.error()), c.expected);
    EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 1u);
    EXPECT_EQ(service->count("GET", "/api/me"), 1u);
    // The session stands until the core signs out.
    EXPECT_EQ(client.token(), "t");
  }
}

TEST_F(Refresh, OnlyPathsBelowAuthAreNeverRefreshed) {
  serve_refresh();
  auto client = client_with_session("stale", "ref-1");
  for (const char* path : {"/api/auth/login", "/api/auth/refresh"}) {
    service->answer("POST", path, Answer::empty(401));
  }
  auto login = run(client.execute(ApiRequest::make(Method::post, "/api/auth/login")));
  ASSERT_FALSE(login);
  EXPECT_EQ(status_of(ApiError::from_failure(login.error())).status, 401);
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 0u);

  for (const char* path : {"/api/authors", "/api/x"}) {
    service->answer("GET", path, Answer::json(200, "{}").with_token_check());
    EXPECT_TRUE(run(client.execute(get(path)))) << path;
  }
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 1u);
}

TEST_F(Refresh, ASecond401IsAStatusFailureAfterOneRefresh) {
  service->answer("GET", "/api/me", Answer::empty(401));
  serve_refresh();
  auto client = client_with_session("stale", "ref-1");
  auto result = run(client.execute(get("/api/me")));
  ASSERT_FALSE(result);
  EXPECT_EQ(ApiError::from_failure(result.error()).text(), "status 401: GET /api/me 401");
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 1u);
  EXPECT_EQ(service->count("GET", "/api/me"), 2u);
}

TEST_F(Refresh, ATokenRefreshedMomentsAgoIsFresh) {
  serve_refresh();
  auto client = client_with_session("stale", "ref-1");
  ASSERT_TRUE(std::holds_alternative<RefreshOutcome::Refreshed>(run(client.refresh()).kind));

  clock->advance(5s);
  service->answer_once("GET", "/api/me", Answer::empty(401));
  service->answer("GET", "/api/me", Answer::json(200, "{}"));
  EXPECT_TRUE(run(client.execute(get("/api/me"))));
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 1u);

  clock->advance(15s);
  EXPECT_EQ(run(client.refresh_session()), RefreshVerdict::refreshed);
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 2u);
}

TEST_F(Refresh, AdoptionKeepsTheRefreshTokenAndReplacesTheProfile) {
  StoredSession stored;
  stored.token = "stale";
  stored.refresh_token = "ref-1";
  stored.user_id = "u1";
  stored.nickname = "Ada";
  stored.flags = 4;
  ASSERT_TRUE(store->save(stored));
  serve_refresh(0ms, R"(,"isGuest":true)");
  auto client = make_client();
  const auto generation = client.session_generation();

  ASSERT_TRUE(std::holds_alternative<RefreshOutcome::Refreshed>(run(client.refresh()).kind));
  auto session = store->load().value();
  EXPECT_EQ(session.refresh_token, "ref-1");
  EXPECT_EQ(session.nickname, std::nullopt);
  EXPECT_EQ(session.flags, 0u);
  EXPECT_TRUE(session.is_guest);
  EXPECT_EQ(session.token, client.token());
  EXPECT_EQ(client.session_generation(), generation);

  // A sign-in moves the generation on and leaves the refresh time alone.
  AuthResponse answer;
  answer.user_id = "u2";
  answer.token = "t2";
  EXPECT_TRUE(client.adopt_auth(answer, false, 0));
  EXPECT_EQ(client.session_generation(), generation + 1);
  EXPECT_EQ(client.session()->token_refreshed_at, session.token_refreshed_at);
  EXPECT_EQ(client.session()->user_id, "u2");
}

TEST_F(Refresh, AnAnswerForAnEndedSessionIsDropped) {
  service->answer("GET", "/api/me", Answer::empty(401));
  serve_refresh(300ms);
  auto client = client_with_session("stale", "ref-1");
  LogCapture::get().clear();

  auto sign_out_meanwhile = [&]() -> asio::awaitable<void> {
    asio::steady_timer timer(co_await asio::this_coro::executor);
    while (service->count("POST", "/api/auth/refresh") == 0) {
      timer.expires_after(5ms);
      co_await timer.async_wait(asio::use_awaitable);
    }
    client.sign_out();
  };
  asio::co_spawn(io, sign_out_meanwhile(), asio::detached);
  auto result = run(client.execute(get("/api/me")));
  ASSERT_FALSE(result);
  EXPECT_EQ(
      result.error(),
      (ApiFailure{ApiFailure::Network{"GET /api/me 401, refresh unreachable", std::nullopt}}));
  EXPECT_EQ(client.session(), std::nullopt);
  EXPECT_TRUE(
      LogCapture::get().has("tivak_api::http: a refresh landed after its session ended; dropped"));
}

TEST_F(Refresh, AGivenUpRefreshReleasesTheLock) {
  // The first refresh never answers in time; the one queued behind it refreshes by itself.
  service->answer_once("POST", "/api/auth/refresh", Answer::empty(200).delayed(5s));
  serve_refresh();
  auto client = client_with_session("stale", "ref-1");

  asio::cancellation_signal give_up;
  bool first_done = false;
  asio::co_spawn(io, client.refresh(),
                 asio::bind_cancellation_slot(give_up.slot(), [&](std::exception_ptr e, auto) {
                   first_done = true;
                   EXPECT_TRUE(e);
                 }));
  std::optional<RefreshOutcome> second;
  asio::co_spawn(io, client.refresh(),
                 [&](std::exception_ptr, RefreshOutcome outcome) { second = std::move(outcome); });
  auto cancel_when_sent = [&]() -> asio::awaitable<void> {
    asio::steady_timer timer(co_await asio::this_coro::executor);
    while (service->count("POST", "/api/auth/refresh") == 0) {
      timer.expires_after(5ms);
      co_await timer.async_wait(asio::use_awaitable);
    }
    give_up.emit(asio::cancellation_type::terminal);
  };
  asio::co_spawn(io, cancel_when_sent(), asio::detached);
  while (!first_done || !second)
    io.run_one();

  ASSERT_TRUE(second);
  EXPECT_TRUE(std::holds_alternative<RefreshOutcome::Refreshed>(second->kind));
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 2u);
  EXPECT_EQ(client.refresh_count(), 1u);
}

TEST_F(Refresh, VerdictsMapTheOutcomes) {
  struct Case {
    const char* name;
    std::optional<Answer> answer;  // none: nothing stored to refresh with
    RefreshVerdict verdict;
  };
  const std::vector<Case> cases{
      {"refreshed", Answer::json(200, R"({"userId":"u1","token":"t2"})"),
       RefreshVerdict::refreshed},
      {"unreachable", Answer::empty(502), RefreshVerdict::unreachable},
      {"refused", Answer::empty(403), RefreshVerdict::refused},
      {"no session", std::nullopt, RefreshVerdict::refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.answer) service->answer("POST", "/api/auth/refresh", *c.answer);
    auto client = c.answer ? client_with_session("t", "r") : make_client();
    EXPECT_EQ(run(client.refresh_session()), c.verdict);
  }
}

TEST_F(Refresh, ASaveThatFailsIsLoggedAndTheTokenStands) {
  class FailingStore final : public SessionStore {
   public:
    std::optional<StoredSession> load() override {
      StoredSession session;
      session.refresh_token = "ref-1";
      return session;
    }
    std::expected<void, std::string> save(const StoredSession&) override {
      return std::unexpected(std::string("the disk is full"));
    }
    std::expected<void, std::string> clear() override { return {}; }
  };
  serve_refresh();
  auto client =
      ApiClient::create(config(), std::make_shared<FailingStore>(), ApiClient::Options{clock});
  LogCapture::get().clear();
  EXPECT_TRUE(std::holds_alternative<RefreshOutcome::Refreshed>(run(client.refresh()).kind));
  const auto lines = LogCapture::get().lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "tivak_api::http: session not saved: the disk is full"),
            1);
  EXPECT_TRUE(client.token().has_value());
}

}  // namespace
}  // namespace tivak::api::testing
