#pragma once

// What the test service records of a request and what it answers.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivak::harness {

struct Header {
  std::string name;
  std::string value;
  friend bool operator==(const Header&, const Header&) = default;
};

// A request as it arrived.
struct LoggedRequest {
  std::string method;
  std::string target;  // raw, percent-encoding as sent
  std::vector<Header> headers;
  std::string body;

  // The target without its query.
  std::string_view path() const;
  // The first header of that name, any case.
  std::optional<std::string_view> header(std::string_view name) const;
  // The token of an "Authorization: Bearer" header.
  std::optional<std::string_view> bearer() const;
};

struct Answer {
  unsigned status = 200;
  std::vector<Header> headers;
  std::string body;
  // Waited before the answer goes out.
  std::chrono::milliseconds delay{0};
  // Sent with Content-Encoding: gzip.
  bool gzip = false;
  // Answered 401 (and not used up) unless the request bears a token the service issued
  // and has not expired.
  bool needs_token = false;

  // A JSON body, as written.
  static Answer json(unsigned status, std::string body);
  static Answer text(unsigned status, std::string body, std::string content_type = "text/plain");
  static Answer empty(unsigned status);
  // 429, 503... with the Retry-After value as given (seconds or a date).
  static Answer retry_after(unsigned status, std::string value);
  static Answer redirect(unsigned status, std::string location);

  Answer& with_header(std::string name, std::string value);
  Answer& delayed(std::chrono::milliseconds by);
  Answer& gzipped();
  Answer& with_token_check();
};

using Responder = std::function<Answer(const LoggedRequest&)>;

}  // namespace tivak::harness
