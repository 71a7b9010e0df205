// Sign-up and account-creation calls, terms, feedback and pulse, and the own-account calls.

#include "api/api/account/account_calls.hpp"
#include "api/api/account/sign_up_calls.hpp"
#include "endpoint_test.hpp"

namespace tivak::api::testing {
namespace {

using AccountCalls = EndpointTest;

constexpr const char* kSignIn =
    R"({"userId":"u9","username":"ada","token":"tok-9","refreshToken":"ref-9","isGuest":true})";

TEST_F(AccountCalls, SignUpsSendTheirFieldsAndStoreTheSession) {
  const std::string device = config().platform;
  struct Case {
    const char* name;
    std::function<ApiOperation<AuthResponse>()> call;
    const char* target;
    std::string body;
    const char* label;
  };
  const std::vector<Case> cases{
      {"register", [&] { return account::register_account(*api, "ada", "a@x.test", "pw", false); },
       "/api/auth/register",
       R"({"username":"ada","email":"a@x.test","password":"pw","acceptedTerms":true,"deviceName":")" +
           device + R"(","arrival":{"invite":false}})",
       "auth.refused.register"},
      {"guest", [&] { return account::create_guest_account(*api, "Ada", true); }, "/api/auth/guest",
       R"({"nickname":"Ada","acceptedTerms":true,"deviceName":")" + device +
           R"(","arrival":{"invite":true}})",
       "auth.refused.createGuestAccount"},
      {"enroll", [&] { return account::enroll(*api, "a@x.test", "pw", "ada"); }, "/api/auth/enroll",
       R"({"email":"a@x.test","password":"pw","username":"ada"})", "auth.refused.enroll"},
      {"reset", [&] { return account::reset_password(*api, "a@x.test", "t1", "pw2"); },
       "/api/auth/reset-password", R"({"email":"a@x.test","token":"t1","newPassword":"pw2"})",
       "auth.refused.resetPassword"},
      {"redeem", [&] { return account::redeem_handoff(*api, "c1", "v1"); },
       "/api/auth/handoff/redeem",
       R"({"code":"c1","verifier":"v1","deviceName":")" + device + R"("})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    api->sign_out();
    service->answer_once("POST", c.target, Answer::json(200, kSignIn));
    auto signed_in = run(c.call());
    ASSERT_TRUE(signed_in) << signed_in.error().text();
    EXPECT_EQ(signed_in->user_id, "u9");
    EXPECT_EQ(api->token(), "tok-9");
    auto request = only_request();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, c.body);

    // An empty success answer stores nothing; a refusal carries the sign-up label.
    api->sign_out();
    service->answer_once("POST", c.target, Answer::empty(200));
    decode_of(run(c.call()).error());
    EXPECT_EQ(api->token(), std::nullopt);
    service->answer_once("POST", c.target, Answer::empty(401));
    auto refused = run(c.call());
    EXPECT_EQ(status_of(refused.error()).status, 401);
    EXPECT_EQ(label_of(refused.error()), c.label);
    EXPECT_EQ(new_requests(), 2u);  // no refresh below /api/auth/
  }
}

TEST_F(AccountCalls, SmallAuthCalls) {
  service->answer("POST", "/api/auth/forgot-password", Answer::text(200, "sent"));
  EXPECT_TRUE(run(account::forgot_password(*api, "a@x.test")));
  expect_api_request(only_request(), "POST", "/api/auth/forgot-password",
                     R"({"email":"a@x.test"})");
  service->answer("POST", "/api/auth/verify-email/send", Answer::empty(204));
  EXPECT_TRUE(run(account::send_verification_email(*api)));
  expect_api_request(only_request(), "POST", "/api/auth/verify-email/send");
  service->answer("PATCH", "/api/auth/email", Answer::json(400, "{}"));
  auto refused = run(account::change_email(*api, "b@x.test", "pw"));
  EXPECT_EQ(label_of(refused.error()), "");
  expect_api_request(only_request(), "PATCH", "/api/auth/email",
                     R"({"email":"b@x.test","password":"pw"})");

  struct Case {
    const char* body;
    std::optional<bool> available;
  };
  for (const auto& c : std::vector<Case>{{"{}", false},
                                         {R"({"available":true,"x":[1,{}]})", true},
                                         {R"({"available":null})", std::nullopt},
                                         {"", std::nullopt}}) {
    service->answer_once("GET", "/api/auth/username?name=%C3%85%20a%26b!'()*-._~",
                         Answer::json(200, c.body));
    auto free = run(account::check_username(*api, "Å a&b!'()*-._~"));
    EXPECT_EQ(free ? std::optional<bool>(*free) : std::nullopt, c.available) << c.body;
    expect_api_request(only_request(), "GET", "/api/auth/username?name=%C3%85%20a%26b!'()*-._~");
  }

  service->answer_once("POST", "/api/auth/handoff", Answer::json(200, "{}"));
  auto code = run(account::handoff(*api, "ch"));
  ASSERT_TRUE(code) << code.error().text();
  EXPECT_EQ(*code, "");
  expect_api_request(only_request(), "POST", "/api/auth/handoff", R"({"challenge":"ch"})");
  service->answer_once("POST", "/api/auth/handoff",
                       Answer::json(200, R"({"code":"a","code":"b"})"));
  decode_of(run(account::handoff(*api, "ch")).error());
  service->answer_once("POST", "/api/auth/handoff", Answer::json(403, "{}"));
  EXPECT_EQ(label_of(run(account::handoff(*api, "ch")).error()), "auth.refused.handoff");
}

TEST_F(AccountCalls, TermsFeedbackAndPulse) {
  service->answer_once("GET", "/api/terms", Answer::json(200, "{}"));
  EXPECT_EQ(run(account::terms(*api)).value_or("?"), "");
  service->answer_once("GET", "/api/terms", Answer::json(200, R"({"html":"<p>x</p>"})"));
  EXPECT_EQ(run(account::terms(*api)).value_or("?"), "<p>x</p>");
  service->answer_once("GET", "/api/feedback/pulse", Answer::json(200, "{}"));
  EXPECT_EQ(run(account::pulse_due(*api)).value_or(true), false);
  service->answer_once("GET", "/api/feedback/pulse", Answer::empty(200));
  decode_of(run(account::pulse_due(*api)).error());
  new_requests();

  service->answer("POST", "/api/terms/accept", Answer::json(500, "{}"));
  EXPECT_EQ(label_of(run(account::accept_terms(*api)).error()), "");
  expect_api_request(only_request(), "POST", "/api/terms/accept");

  service->answer("POST", "/api/feedback", Answer::text(200, "thanks"));
  struct Case {
    const char* kind;
    const char* sent;
  };
  for (const auto& c :
       std::vector<Case>{{"bug", "bug"}, {"Bug", "idea"}, {"call", "idea"}, {"", "idea"}}) {
    EXPECT_TRUE(run(account::submit_feedback(*api, c.kind, "m", "1.2.3", "linux")));
    expect_api_request(
        only_request(), "POST", "/api/feedback",
        fmt::format(R"({{"kind":"{}","message":"m","appVersion":"1.2.3","platform":"linux"}})",
                    c.sent));
  }
  EXPECT_TRUE(run(
      account::submit_call_feedback(*api, 4, "m", "1.2.3", "linux", "v1", base::json::Value())));
  expect_api_request(
      only_request(), "POST", "/api/feedback",
      R"({"kind":"call","message":"m","appVersion":"1.2.3","platform":"linux","rating":4,"channelId":"v1","telemetry":null})");

  service->answer("POST", "/api/feedback/pulse", Answer::json(429, "{}"));
  auto pulse = run(account::submit_pulse(*api, std::nullopt, "m", "1.2.3", "linux"));
  EXPECT_EQ(label_of(pulse.error()), "net.account.submitPulse");
  expect_api_request(only_request(), "POST", "/api/feedback/pulse",
                     R"({"rating":null,"message":"m","appVersion":"1.2.3","platform":"linux"})");
  run(account::submit_pulse(*api, 0, "m", "1", "p"));
  EXPECT_EQ(only_request().body, R"({"rating":0,"message":"m","appVersion":"1","platform":"p"})");
}

TEST_F(AccountCalls, OwnAccount) {
  struct Case {
    const char* body;
    bool allow;
  };
  for (const auto& c : std::vector<Case>{{"{}", true},
                                         {R"({"allowLurking":null,"id":"u1"})", true},
                                         {R"({"allowLurking":false})", false}}) {
    service->answer_once("GET", "/api/users/me", Answer::json(200, c.body));
    EXPECT_EQ(run(account::allow_lurking(*api)).value_or(!c.allow), c.allow) << c.body;
    expect_api_request(only_request(), "GET", "/api/users/me");
  }
  service->answer_once("GET", "/api/users/me", Answer::empty(200));
  EXPECT_TRUE(
      decode_of(run(account::allow_lurking(*api)).error()).text.starts_with("GET /api/users/me: "));

  service->answer_once("PATCH", "/api/users/me/lurking", Answer::json(200, "{}"));
  EXPECT_TRUE(run(account::set_allow_lurking(*api, false)));
  service->answer_once("PATCH", "/api/users/me/lurking", Answer::empty(200));
  decode_of(run(account::set_allow_lurking(*api, false)).error());
  new_requests();

  service->answer_once(
      "GET", "/api/users/me/delete-preview",
      Answer::json(200, R"({"blockedBy":[{"serverId":"s1","otherMemberCount":3}],"extra":[{}]})"));
  auto preview = run(account::delete_preview(*api));
  ASSERT_TRUE(preview) << preview.error().text();
  EXPECT_EQ(preview->blocked_by.at(0).other_member_count, 3u);
  EXPECT_EQ(preview->blocked_by.at(0).icon_url, std::nullopt);
  for (const char* body :
       {R"({"blockedBy":[{"otherMemberCount":-1}]})", R"({"blockedBy":[{"otherMemberCount":1.5}]})",
        R"({"serversToDelete":[{"serverId":null}]})", R"({"blockedBy":[],"blockedBy":[]})"}) {
    service->answer_once("GET", "/api/users/me/delete-preview", Answer::json(200, body));
    ASSERT_FALSE(run(account::delete_preview(*api))) << body;
  }
  new_requests();

  service->answer_once("DELETE", "/api/users/me", Answer::empty(204));
  EXPECT_TRUE(run(account::delete_my_account(*api)));
  service->answer_once("DELETE", "/api/users/me", Answer::json(409, "{}"));
  EXPECT_EQ(label_of(run(account::delete_my_account(*api)).error()), "net.account.deleteMyAccount");
  service->answer_once("POST", "/api/users/me/export", Answer::json(400, "{}"));
  EXPECT_EQ(label_of(run(account::request_data_export(*api)).error()),
            "net.account.requestDataExport");
}

}  // namespace
}  // namespace tivak::api::testing
