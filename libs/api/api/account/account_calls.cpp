#include "api/api/account/account_calls.hpp"

#include "api/client/answer_reading.hpp"

namespace tivak::api::account {
namespace {

using http::Method;

enum class FeedbackKind : std::uint8_t { idea, bug, praise, other, call };
constexpr auto json_words(FeedbackKind) {
  return std::to_array<std::string_view>({"idea", "bug", "praise", "other", "call"});
}

FeedbackKind kind_of(std::string_view text) {
  if (text == "bug") return FeedbackKind::bug;
  if (text == "praise") return FeedbackKind::praise;
  if (text == "other") return FeedbackKind::other;
  return FeedbackKind::idea;
}

struct FeedbackRequest {
  FeedbackKind kind = FeedbackKind::idea;
  std::string message;
  std::string app_version;
  std::string platform;
  std::optional<std::uint8_t> rating;
  std::optional<std::string> channel_id;
  std::optional<base::json::Value> telemetry;  // a held null is written as null

  static constexpr auto json_record() {
    using namespace base::json;
    using F = FeedbackRequest;
    return record<F>("FeedbackRequest", required("kind", &F::kind),
                     required("message", &F::message), required("appVersion", &F::app_version),
                     required("platform", &F::platform), optional("rating", &F::rating).when_set(),
                     optional("channelId", &F::channel_id).when_set(),
                     optional<HeldValue>("telemetry", &F::telemetry).when_set());
  }

  // The telemetry value as held, null included.
  struct HeldValue {
    using Value = base::json::Value;
    static bool read(base::json::TextReader& r, std::optional<Value>& out) {
      return r.read_value(out.emplace());
    }
    static bool read(base::json::ValueReader&, Value& v, std::optional<Value>& out) {
      out = std::move(v);
      return true;
    }
    static void write(base::json::Writer& w, const std::optional<Value>& v) {
      if (v) {
        w.value(*v);
      } else {
        w.null();
      }
    }
    static Value to_value(const std::optional<Value>& v) { return v ? *v : Value(); }
  };
};

struct PulseRequest {
  std::optional<std::uint8_t> rating;
  std::string message;
  std::string app_version;
  std::string platform;

  static constexpr auto json_record() {
    using namespace base::json;
    using P = PulseRequest;
    return record<P>("PulseRequest", optional("rating", &P::rating),
                     required("message", &P::message), required("appVersion", &P::app_version),
                     required("platform", &P::platform));
  }
};

struct Terms {
  std::string html;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<Terms>("Terms", defaulted("html", &Terms::html));
  }
};

struct Due {
  bool due = false;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<Due>("Due", defaulted("due", &Due::due));
  }
};

struct Lurking {
  std::optional<bool> allow_lurking;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<Lurking>("Lurking", optional_defaulted("allowLurking", &Lurking::allow_lurking));
  }
};

struct LurkingChange {
  bool allow_lurking = false;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<LurkingChange>("LurkingChange",
                                 required("allowLurking", &LurkingChange::allow_lurking));
  }
};

}  // namespace

ApiOperation<std::string> terms(ApiClient client) {
  auto request = ApiRequest::make(Method::get, "/api/terms");
  auto terms = co_await call_json<Terms>(std::move(client), std::move(request));
  if (!terms) co_return std::unexpected(std::move(terms.error()));
  co_return std::move(terms->html);
}

ApiOperation<void> accept_terms(ApiClient client) {
  return call_discarding(std::move(client), ApiRequest::make(Method::post, "/api/terms/accept"));
}

ApiOperation<void> submit_feedback(ApiClient client, std::string kind, std::string message,
                                   std::string app_version, std::string platform) {
  auto request = ApiRequest::make(Method::post, "/api/feedback");
  request.with_json(FeedbackRequest{kind_of(kind), std::move(message), std::move(app_version),
                                    std::move(platform), std::nullopt, std::nullopt, std::nullopt});
  return call_discarding(std::move(client), std::move(request), "net.account.submitFeedback");
}

ApiOperation<void> submit_call_feedback(ApiClient client, std::uint8_t rating, std::string message,
                                        std::string app_version, std::string platform,
                                        std::string channel, base::json::Value telemetry) {
  auto request = ApiRequest::make(Method::post, "/api/feedback");
  request.with_json(FeedbackRequest{FeedbackKind::call, std::move(message), std::move(app_version),
                                    std::move(platform), rating, std::move(channel),
                                    std::move(telemetry)});
  return call_discarding(std::move(client), std::move(request), "net.account.submitFeedback");
}

ApiOperation<bool> pulse_due(ApiClient client) {
  auto request = ApiRequest::make(Method::get, "/api/feedback/pulse");
  auto due = co_await call_json<Due>(std::move(client), std::move(request));
  if (!due) co_return std::unexpected(std::move(due.error()));
  co_return due->due;
}

ApiOperation<void> submit_pulse(ApiClient client, std::optional<std::uint8_t> rating,
                                std::string message, std::string app_version,
                                std::string platform) {
  auto request = ApiRequest::make(Method::post, "/api/feedback/pulse");
  request.with_json(
      PulseRequest{rating, std::move(message), std::move(app_version), std::move(platform)});
  return call_discarding(std::move(client), std::move(request), "net.account.submitPulse");
}

ApiOperation<bool> allow_lurking(ApiClient client) {
  auto request = ApiRequest::make(Method::get, "/api/users/me");
  auto lurking = co_await call_json<Lurking>(std::move(client), std::move(request));
  if (!lurking) co_return std::unexpected(std::move(lurking.error()));
  co_return lurking->allow_lurking.value_or(true);
}

ApiOperation<void> set_allow_lurking(ApiClient client, bool allow) {
  auto request = ApiRequest::make(Method::patch, "/api/users/me/lurking");
  request.with_json(LurkingChange{allow});
  auto answer = co_await call_json<Lurking>(std::move(client), std::move(request));
  if (!answer) co_return std::unexpected(std::move(answer.error()));
  co_return ApiResult<void>{};
}

ApiOperation<void> request_data_export(ApiClient client) {
  return call_discarding(std::move(client), ApiRequest::make(Method::post, "/api/users/me/export"),
                         "net.account.requestDataExport");
}

ApiOperation<DeleteAccountPreview> delete_preview(ApiClient client) {
  return call_json<DeleteAccountPreview>(
      std::move(client), ApiRequest::make(Method::get, "/api/users/me/delete-preview"));
}

ApiOperation<void> delete_my_account(ApiClient client) {
  return call_discarding(std::move(client), ApiRequest::make(Method::delete_, "/api/users/me"),
                         "net.account.deleteMyAccount");
}

}  // namespace tivak::api::account
