#include "harness/scenario.hpp"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "base/json.hpp"
#include "harness/service.hpp"

namespace tivak::harness {
namespace {

namespace json = base::json;

struct ScenarioAnswer {
  std::string method;
  std::string path;
  std::uint16_t status = 200;
  json::OrderedMap<std::string, std::string> headers;
  std::optional<json::RawText> body;
  std::optional<std::string> body_text;
  std::optional<std::uint32_t> times;
  std::uint32_t delay_ms = 0;
  bool gzip = false;
  bool needs_token = false;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    using R = ScenarioAnswer;
    return record<R>("ScenarioAnswer", required("method", &R::method), required("path", &R::path),
                     defaulted("status", &R::status), defaulted("headers", &R::headers),
                     optional_defaulted("body", &R::body),
                     optional_defaulted("bodyText", &R::body_text),
                     optional_defaulted("times", &R::times), defaulted("delayMs", &R::delay_ms),
                     defaulted("gzip", &R::gzip), defaulted("needsToken", &R::needs_token));
  }
};

struct ScenarioSignIn {
  std::string user_id;
  std::string username;
  std::string password;
  std::string refresh_token;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    using R = ScenarioSignIn;
    return record<R>("ScenarioSignIn", required("userId", &R::user_id),
                     required("username", &R::username), required("password", &R::password),
                     required("refreshToken", &R::refresh_token));
  }
};

struct ScenarioWebsocket {
  std::vector<json::RawText> greeting;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<ScenarioWebsocket>("ScenarioWebsocket",
                                     defaulted("greeting", &ScenarioWebsocket::greeting));
  }
};

struct Scenario {
  std::optional<ScenarioSignIn> sign_in;
  std::vector<ScenarioAnswer> answers;
  std::optional<ScenarioWebsocket> websocket;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<Scenario>("Scenario", optional_defaulted("signIn", &Scenario::sign_in),
                            defaulted("answers", &Scenario::answers),
                            optional_defaulted("websocket", &Scenario::websocket));
  }
};

bool has_content_type(const json::OrderedMap<std::string, std::string>& headers) {
  for (const auto& [name, value] : headers) {
    constexpr std::string_view wanted = "content-type";
    if (std::equal(name.begin(), name.end(), wanted.begin(), wanted.end(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == b;
        })) {
      return true;
    }
  }
  return false;
}

std::expected<Answer, std::string> answer_of(const ScenarioAnswer& entry) {
  if (entry.body && entry.body_text) {
    return std::unexpected(
        fmt::format("{} {}: give `body` or `bodyText`, not both", entry.method, entry.path));
  }
  if (entry.times && *entry.times == 0) {
    return std::unexpected(fmt::format("{} {}: `times` counts from 1", entry.method, entry.path));
  }
  Answer answer;
  answer.status = entry.status;
  if (entry.body) {
    answer.body = entry.body->text;
    if (!has_content_type(entry.headers))
      answer.headers.push_back({"Content-Type", "application/json"});
  } else if (entry.body_text) {
    answer.body = *entry.body_text;
    if (!has_content_type(entry.headers)) answer.headers.push_back({"Content-Type", "text/plain"});
  }
  for (const auto& [name, value] : entry.headers)
    answer.headers.push_back({name, value});
  answer.delay = std::chrono::milliseconds(entry.delay_ms);
  answer.gzip = entry.gzip;
  answer.needs_token = entry.needs_token;
  return answer;
}

}  // namespace

std::expected<void, std::string> load_scenario(Service& service, std::string_view text) {
  auto scenario = json::from_text<Scenario>(text);
  if (!scenario) return std::unexpected(scenario.error().text());
  std::vector<std::pair<const ScenarioAnswer*, Answer>> answers;
  for (const auto& entry : scenario->answers) {
    auto answer = answer_of(entry);
    if (!answer) return std::unexpected(answer.error());
    answers.emplace_back(&entry, std::move(*answer));
  }
  if (scenario->sign_in) {
    const auto& s = *scenario->sign_in;
    service.serve_sign_in(SignIn{s.user_id, s.username, s.password, s.refresh_token});
  }
  for (auto& [entry, answer] : answers) {
    if (entry->times) {
      service.answer_times(entry->method, entry->path, std::move(answer), *entry->times);
    } else {
      service.answer(entry->method, entry->path, std::move(answer));
    }
  }
  if (scenario->websocket) {
    std::vector<std::string> frames;
    for (const auto& frame : scenario->websocket->greeting)
      frames.push_back(frame.text);
    service.ws_greet(std::move(frames));
  }
  return {};
}

}  // namespace tivak::harness
