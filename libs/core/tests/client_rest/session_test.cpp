// The session operations of the real REST interface: sign-in and sign-out, the token, the
// refresh verdict and the waits on the sign-in's changes.

#include <gtest/gtest.h>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>

#include "client_rest_fixture.hpp"

namespace tivak::core::testing {
namespace {

using Session = ClientRestTest;

constexpr const char* kPassword = "pw-1";

harness::SignIn account() {
  return harness::SignIn{"u1", "ada", kPassword, "ref-1"};
}

TEST_F(Session, SignInAnswersFromTheServiceAndKeepsTheSession) {
  service->serve_sign_in(account());
  auto rest = make_rest();
  EXPECT_EQ(rest->token(), std::nullopt);
  EXPECT_EQ(rest->stored_sign_in(), std::nullopt);

  auto answer = run(rest->login("ada", kPassword));
  ASSERT_TRUE(answer) << answer.error().text();
  EXPECT_EQ(answer->user_id, "u1");
  EXPECT_EQ(rest->token(), answer->token);
  EXPECT_EQ(store->load()->token, answer->token);
  const auto stored = rest->stored_sign_in();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->user_id, "u1");
  EXPECT_EQ(stored->token, answer->token);
}

TEST_F(Session, SignInStoresOnlyAnAnswerThatReads) {
  struct Case {
    const char* name;
    Answer answer;
    const char* outcome;
  };
  const std::vector<Case> cases{
      {"refused", Answer::json(401, R"({"error":"invalid_credentials"})"),
       "status 401: POST /api/auth/login 401"},
      {"token of the wrong kind", Answer::json(200, R"({"userId":"u1","token":5})"),
       "decode: POST /api/auth/login: "},
      {"empty", Answer::empty(200), "decode: POST /api/auth/login: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    service->answer("POST", "/api/auth/login", c.answer);
    auto rest = make_rest();
    const auto answer = run(rest->login("ada", kPassword));
    ASSERT_FALSE(answer);
    EXPECT_TRUE(outcome(answer).starts_with(c.outcome)) << outcome(answer);
    if (auto* status = std::get_if<api::ApiError::Status>(&answer.error().kind)) {
      EXPECT_EQ(status->call, "auth.refused.login");
    }
    EXPECT_EQ(store->load(), std::nullopt);
    EXPECT_EQ(rest->token(), std::nullopt);
  }
}

TEST_F(Session, LogoutTellsTheServiceWithTheTokenHeldWhenCalled) {
  service->answer("POST", "/api/auth/logout", Answer::empty(204));
  auto rest = rest_with_session("tok-1", "ref-1");
  auto logout = rest->logout();
  rest->sign_out();
  EXPECT_EQ(rest->token(), std::nullopt);
  EXPECT_EQ(rest->stored_sign_in(), std::nullopt);
  EXPECT_EQ(store->load(), std::nullopt);

  EXPECT_EQ(outcome(run(std::move(logout))), "ok");
  ASSERT_EQ(service->count("POST", "/api/auth/logout"), 1u);
  EXPECT_EQ(service->requests().at(0).bearer(), "tok-1");

  // Signed out: nothing to tell.
  EXPECT_EQ(outcome(run(rest->logout())), "ok");
  EXPECT_EQ(service->count("POST", "/api/auth/logout"), 1u);
}

TEST_F(Session, StoredSignInWithoutTokenHasAnEmptyToken) {
  auto rest = rest_with_session(std::nullopt, "ref-1");
  const auto stored = rest->stored_sign_in();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->token, "");
  EXPECT_EQ(stored->user_id, "u1");
  EXPECT_EQ(rest->token(), std::nullopt);
}

TEST_F(Session, RefreshVerdicts) {
  serve_refresh();
  auto rest = rest_with_session("old", "ref-1");
  EXPECT_EQ(run(rest->refresh_session()), RefreshVerdict::fresh);
  EXPECT_NE(rest->token(), "old");
  // Just refreshed: nothing is asked.
  EXPECT_EQ(run(rest->refresh_session()), RefreshVerdict::fresh);
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 1u);

  // Nothing to refresh with: refused without asking.
  auto without = rest_with_session(std::nullopt, std::nullopt);
  EXPECT_EQ(run(without->refresh_session()), RefreshVerdict::refused);
  EXPECT_EQ(service->count("POST", "/api/auth/refresh"), 1u);
}

TEST_F(Session, RefreshUnreachableLeavesTheSession) {
  service->answer("POST", "/api/auth/refresh", Answer::empty(503));
  auto rest = rest_with_session("old", "ref-1");
  EXPECT_EQ(run(rest->refresh_session()), RefreshVerdict::unreachable);
  EXPECT_EQ(rest->token(), "old");
}

TEST_F(Session, AuthChangeWaitSeesAChangeAfterTheCall) {
  serve_refresh();
  auto rest = rest_with_session("old", "ref-1");
  // Subscribed by the call itself, before the refresh runs.
  auto changed = rest->wait_auth_change();
  ASSERT_EQ(run(rest->refresh_session()), RefreshVerdict::fresh);
  run(std::move(changed));
}

TEST_F(Session, RefusedRefreshEndsTheSessionForBothWaits) {
  service->answer("GET", "/api/bootstrap/servers", Answer::empty(401));
  service->answer("POST", "/api/auth/refresh", Answer::empty(401));
  auto rest = rest_with_session("old", "ref-1");
  bool changed = false;
  bool signed_out = false;
  boost::asio::co_spawn(io, rest->wait_auth_change(), [&](std::exception_ptr) { changed = true; });
  boost::asio::co_spawn(io, rest->wait_signed_out(),
                        [&](std::exception_ptr) { signed_out = true; });

  // The verdict alone ends nothing: its caller decides what a refusal means.
  ASSERT_EQ(run(rest->refresh_session()), RefreshVerdict::refused);
  io.poll();
  EXPECT_FALSE(changed);
  EXPECT_FALSE(signed_out);
  EXPECT_EQ(rest->token(), "old");

  // A call answered 401 whose refresh is refused ends the session: both waits see it.
  const auto call = run(rest->bootstrap_servers());
  ASSERT_FALSE(call);
  EXPECT_EQ(call.error(), api::ApiError{api::ApiError::SignedOut{}});
  run_until(changed);
  run_until(signed_out);
}

// Where the sign-in cannot change, the wait stays pending until it is given up.
TEST(AuthChangeWait, BaseNeverCompletesButCancels) {
  boost::asio::io_context io;
  ApiRest rest;
  boost::asio::cancellation_signal cancel;
  bool done = false;
  std::exception_ptr ended;
  boost::asio::co_spawn(
      io, rest.wait_auth_change(),
      boost::asio::bind_cancellation_slot(cancel.slot(), [&](std::exception_ptr e) {
        done = true;
        ended = e;
      }));
  io.poll();
  EXPECT_FALSE(done);
  cancel.emit(boost::asio::cancellation_type::terminal);
  io.run();
  EXPECT_TRUE(done);
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace tivak::core::testing
