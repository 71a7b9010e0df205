// Signing in and out, waiting for the session's end, and the session kept meanwhile.

#include <gtest/gtest.h>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>

#include "rest_fixture.hpp"

namespace tivak::api::testing {
namespace {

using SignIn = RestTest;

constexpr const char* kAnswer =
    R"({"userId":"u1","username":"ada","nickname":"Ada","token":"tok-9","refreshToken":"ref-9",)"
    R"("isGuest":false,"flags":3,"email":"ada@example.test"})";

TEST_F(SignIn, LoginSendsTheCredentialsAndAdoptsTheAnswer) {
  service->answer("POST", "/api/auth/login", Answer::json(200, kAnswer));
  auto client = client_with_session("old", "old-ref");
  auto changes = client.subscribe_auth_changes();
  const auto generation = client.session_generation();

  auto answer = run(client.login("a\"b", "p\\w"));
  ASSERT_TRUE(answer) << answer.error().text();
  EXPECT_EQ(answer->token, "tok-9");
  EXPECT_EQ(answer->flags, 3u);

  const auto sent = service->requests().at(0);
  EXPECT_EQ(sent.body, R"({"username":"a\"b","password":"p\\w","deviceName":"Linux desktop"})");
  // The token held when signing in still goes along.
  EXPECT_EQ(sent.bearer(), "old");

  auto session = client.session().value();
  EXPECT_EQ(session.token, "tok-9");
  EXPECT_EQ(session.refresh_token, "ref-9");
  EXPECT_EQ(session.nickname, "Ada");
  EXPECT_EQ(session.email, "ada@example.test");
  EXPECT_EQ(session.flags, 3u);
  EXPECT_EQ(session.token_refreshed_at, 0);
  EXPECT_EQ(store->load(), session);
  EXPECT_EQ(client.session_generation(), generation + 1);

  // Nothing was broadcast: the first value a waiter sees is a later refresh's.
  serve_refresh();
  ASSERT_TRUE(std::holds_alternative<RefreshOutcome::Refreshed>(run(client.refresh()).kind));
  auto received = run(changes.receive());
  auto* change = std::get_if<client::AuthChanges::Change>(&received);
  ASSERT_TRUE(change != nullptr && change->has_value());
  EXPECT_NE((*change)->token, "tok-9");
}

TEST_F(SignIn, RefusalsAreLabelledAndNothingIsAdopted) {
  struct Case {
    const char* name;
    Answer answer;
    std::function<void(const ApiError&)> check;
  };
  const std::vector<Case> cases{
      {"wrong password", Answer::json(401, R"({"error":"invalid_credentials","message":"Wrong."})"),
       [](const ApiError& e) {
         EXPECT_EQ(e, (ApiError{ApiError::Status{401, "auth.refused.login",
                                                 "POST /api/auth/login 401", std::nullopt}}));
       }},
      {"over a limit", Answer::json(429, R"({"over":{"kind":"contacts.day"}})"),
       [](const ApiError& e) {
         EXPECT_EQ(status_of(e).call, "auth.refused.login");
         EXPECT_EQ(status_of(e).over, (Over{"contacts.day", std::nullopt}));
       }},
      {"empty answer", Answer::empty(200),
       [](const ApiError& e) {
         ASSERT_TRUE(std::holds_alternative<ApiError::Decode>(e.kind));
         EXPECT_TRUE(e.text().starts_with("decode: POST /api/auth/login: ")) << e.text();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    service->answer("POST", "/api/auth/login", c.answer);
    auto client = client_with_session("old", "old-ref");
    const auto before = client.session();
    auto answer = run(client.login("ada", "pw"));
    ASSERT_FALSE(answer);
    c.check(answer.error());
    EXPECT_EQ(client.session(), before);
    EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 0u);
  }
}

TEST_F(SignIn, LogoutTellsTheServiceWithTheTokenHeldWhenCalled) {
  service->answer("POST", "/api/auth/logout", Answer::empty(204));
  auto client = client_with_session("tok-1", "ref-1");
  auto call = client.logout();
  client.sign_out();
  EXPECT_TRUE(run(std::move(call)));

  const auto sent = service->requests().at(0);
  EXPECT_EQ(sent.bearer(), "tok-1");
  EXPECT_EQ(sent.header("Accept-Language"), std::nullopt);
  EXPECT_EQ(sent.header("Content-Type"), std::nullopt);
  EXPECT_EQ(sent.body, "");

  // Signed out now: nothing to tell.
  EXPECT_TRUE(run(client.logout()));
  EXPECT_EQ(service->requests().size(), 1u);
}

TEST_F(SignIn, LogoutFailuresChangeNothingHere) {
  service->answer_once("POST", "/api/auth/logout", Answer::json(500, R"({"over":{"kind":"x"}})"));
  auto client = client_with_session("tok-1", "ref-1");
  auto result = run(client.logout());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(),
            (ApiError{ApiError::Status{500, std::nullopt, "logout answered 500", std::nullopt}}));
  EXPECT_EQ(result.error().text(), "status 500: logout answered 500");
  EXPECT_EQ(client.token(), "tok-1");

  // A 401 is not refreshed.
  service->answer_once("POST", "/api/auth/logout", Answer::empty(401));
  result = run(client.logout());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text(), "status 401: logout answered 401");
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 0u);
}

TEST_F(SignIn, WaitingForTheSessionsEnd) {
  service->answer("GET", "/api/me", Answer::empty(401));
  serve_refresh();
  auto client = client_with_session("stale", "ref-1");

  bool ended = false;
  asio::co_spawn(io, client.wait_signed_out(), [&](std::exception_ptr) { ended = true; });
  // An adopted refresh is no end.
  EXPECT_TRUE(std::holds_alternative<RefreshOutcome::Refreshed>(run(client.refresh()).kind));
  EXPECT_FALSE(ended);
  // Nor is a sign-in or a local sign-out.
  client.adopt_auth(AuthResponse{}, false, 0);
  client.sign_out();
  io.poll();
  EXPECT_FALSE(ended);
  // A refused refresh is.
  EXPECT_FALSE(run(client.execute(ApiRequest::make(http::Method::get, "/api/me"))));
  io.poll();
  EXPECT_TRUE(ended);
}

TEST_F(SignIn, AWaiterWhoseClientIsGoneNeverCompletes) {
  std::optional<ApiClient> client = make_client();
  asio::cancellation_signal give_up;
  bool ended = false;
  std::exception_ptr how;
  asio::co_spawn(io, client->wait_signed_out(),
                 asio::bind_cancellation_slot(give_up.slot(), [&](std::exception_ptr e) {
                   ended = true;
                   how = e;
                 }));
  io.poll();
  client.reset();
  io.poll();
  EXPECT_FALSE(ended);
  give_up.emit(asio::cancellation_type::terminal);
  run_until(ended);
  EXPECT_TRUE(how) << "completed only by being given up";
}

TEST_F(SignIn, VerdictsTakenTogetherShareOneRefresh) {
  serve_refresh(200ms);
  auto client = client_with_session("stale", "ref-1");
  std::vector<asio::awaitable<RefreshVerdict>> verdicts;
  verdicts.push_back(client.refresh_session());
  verdicts.push_back(client.refresh_session());
  for (auto verdict : run_all(std::move(verdicts)))
    EXPECT_EQ(verdict, RefreshVerdict::refreshed);
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 1u);
}

}  // namespace
}  // namespace tivak::api::testing
