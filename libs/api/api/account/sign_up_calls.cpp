#include "api/api/account/sign_up_calls.hpp"

#include <optional>

#include <fmt/format.h>

#include "api/client/answer_reading.hpp"
#include "base/json.hpp"

namespace tivak::api::account {
namespace {

using http::Method;

// Where a new account came from. Only `invite` is filled here; the texts stay out.
struct Arrival {
  static Arrival with_invite(bool invite) {
    Arrival arrival;
    arrival.invite = invite;
    return arrival;
  }

  std::optional<std::string> referrer_host;
  std::optional<std::string> utm_source;
  std::optional<std::string> utm_medium;
  std::optional<std::string> utm_campaign;
  std::optional<std::string> landing;
  bool invite = false;

  static constexpr auto json_record() {
    using namespace base::json;
    using A = Arrival;
    return record<A>("Arrival", optional("referrerHost", &A::referrer_host).when_set(),
                     optional("utmSource", &A::utm_source).when_set(),
                     optional("utmMedium", &A::utm_medium).when_set(),
                     optional("utmCampaign", &A::utm_campaign).when_set(),
                     optional("landing", &A::landing).when_set(), required("invite", &A::invite));
  }
};

struct Registration {
  std::string username;
  std::string email;
  std::string password;
  bool accepted_terms = true;
  std::string device_name;
  Arrival arrival;

  static constexpr auto json_record() {
    using namespace base::json;
    using R = Registration;
    return record<R>("Registration", required("username", &R::username),
                     required("email", &R::email), required("password", &R::password),
                     required("acceptedTerms", &R::accepted_terms),
                     required("deviceName", &R::device_name), required("arrival", &R::arrival));
  }
};

struct GuestAccount {
  std::string nickname;
  bool accepted_terms = true;
  std::string device_name;
  Arrival arrival;

  static constexpr auto json_record() {
    using namespace base::json;
    using G = GuestAccount;
    return record<G>("GuestAccount", required("nickname", &G::nickname),
                     required("acceptedTerms", &G::accepted_terms),
                     required("deviceName", &G::device_name), required("arrival", &G::arrival));
  }
};

struct Enrolment {
  std::string email;
  std::string password;
  std::string username;

  static constexpr auto json_record() {
    using namespace base::json;
    using E = Enrolment;
    return record<E>("Enrolment", required("email", &E::email), required("password", &E::password),
                     required("username", &E::username));
  }
};

struct PasswordReset {
  std::string email;
  std::string token;
  std::string new_password;

  static constexpr auto json_record() {
    using namespace base::json;
    using P = PasswordReset;
    return record<P>("PasswordReset", required("email", &P::email), required("token", &P::token),
                     required("newPassword", &P::new_password));
  }
};

struct PasswordChange {
  std::string current_password;
  std::string new_password;

  static constexpr auto json_record() {
    using namespace base::json;
    using P = PasswordChange;
    return record<P>("PasswordChange", required("currentPassword", &P::current_password),
                     required("newPassword", &P::new_password));
  }
};

struct Free {
  bool available = false;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Free>("Free", defaulted("available", &Free::available));
  }
};

struct HandoffCode {
  std::string code;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<HandoffCode>("Code", defaulted("code", &HandoffCode::code));
  }
};

base::json::Value object_of(std::initializer_list<std::pair<const char*, std::string>> members) {
  base::json::Value out = base::json::Value::object();
  for (const auto& [key, value] : members)
    out[key] = value;
  return out;
}

// Runs a call that answers with a sign-in and stores the answer as the session; nothing is
// stored when the answer does not read.
ApiOperation<AuthResponse> signing_in(ApiClient client, ApiRequest request,
                                      std::string_view operation) {
  auto answer = co_await client.call_auth(std::move(request));
  if (!answer) co_return std::unexpected(failure_of(std::move(answer.error()), operation));
  client.adopt_auth(*answer, false, 0);
  co_return std::move(*answer);
}

}  // namespace

ApiOperation<AuthResponse> register_account(ApiClient client, std::string username,
                                            std::string email, std::string password, bool invite) {
  auto request = ApiRequest::make(Method::post, "/api/auth/register");
  request.with_json(Registration{std::move(username), std::move(email), std::move(password), true,
                                 client.config().platform, Arrival::with_invite(invite)});
  return signing_in(std::move(client), std::move(request), "auth.refused.register");
}

ApiOperation<AuthResponse> create_guest_account(ApiClient client, std::string nickname,
                                                bool invite) {
  auto request = ApiRequest::make(Method::post, "/api/auth/guest");
  request.with_json(
      GuestAccount{std::move(nickname), true, client.config().platform, Arrival::with_invite(invite)});
  return signing_in(std::move(client), std::move(request), "auth.refused.createGuestAccount");
}

ApiOperation<AuthResponse> enroll(ApiClient client, std::string email, std::string password,
                                  std::string username) {
  auto request = ApiRequest::make(Method::post, "/api/auth/enroll");
  request.with_json(Enrolment{std::move(email), std::move(password), std::move(username)});
  return signing_in(std::move(client), std::move(request), "auth.refused.enroll");
}

ApiOperation<void> forgot_password(ApiClient client, std::string email) {
  auto request = ApiRequest::make(Method::post, "/api/auth/forgot-password");
  request.body = base::json::dump(object_of({{"email", std::move(email)}}));
  return call_discarding(std::move(client), std::move(request));
}

ApiOperation<void> send_verification_email(ApiClient client) {
  return call_discarding(std::move(client),
                         ApiRequest::make(Method::post, "/api/auth/verify-email/send"));
}

ApiOperation<void> change_email(ApiClient client, std::string email, std::string password) {
  auto request = ApiRequest::make(Method::patch, "/api/auth/email");
  request.body =
      base::json::dump(object_of({{"email", std::move(email)}, {"password", std::move(password)}}));
  return call_discarding(std::move(client), std::move(request));
}

ApiOperation<AuthResponse> reset_password(ApiClient client, std::string email, std::string token,
                                          std::string new_password) {
  auto request = ApiRequest::make(Method::post, "/api/auth/reset-password");
  request.with_json(PasswordReset{std::move(email), std::move(token), std::move(new_password)});
  return signing_in(std::move(client), std::move(request), "auth.refused.resetPassword");
}

ApiOperation<bool> check_username(ApiClient client, std::string name) {
  auto request = ApiRequest::make(
      Method::get, fmt::format("/api/auth/username?name={}", http::encode_component(name)));
  auto free = co_await call_json<Free>(std::move(client), std::move(request));
  if (!free) co_return std::unexpected(std::move(free.error()));
  co_return free->available;
}

ApiOperation<std::string> handoff(ApiClient client, std::string challenge) {
  auto request = ApiRequest::make(Method::post, "/api/auth/handoff");
  request.body = base::json::dump(object_of({{"challenge", std::move(challenge)}}));
  auto code = co_await call_json<HandoffCode>(std::move(client), std::move(request),
                                              "auth.refused.handoff");
  if (!code) co_return std::unexpected(std::move(code.error()));
  co_return std::move(code->code);
}

ApiOperation<AuthResponse> redeem_handoff(ApiClient client, std::string code,
                                          std::string verifier) {
  auto request = ApiRequest::make(Method::post, "/api/auth/handoff/redeem");
  request.body = base::json::dump(object_of({{"code", std::move(code)},
                                             {"verifier", std::move(verifier)},
                                             {"deviceName", client.config().platform}}));
  return signing_in(std::move(client), std::move(request), {});
}

ApiOperation<void> change_password(ApiClient client, std::string current, std::string next) {
  auto request = ApiRequest::make(Method::post, "/api/auth/change-password");
  request.with_json(PasswordChange{std::move(current), std::move(next)});
  return call_discarding(std::move(client), std::move(request), "net.account.changePassword");
}

}  // namespace tivak::api::account
