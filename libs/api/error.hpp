#pragma once

// How a REST call fails: the client-side failure (ApiFailure) that the executor and the
// upload calls make, the service's problem body, and the public error (ApiError) that every
// operation of the core's REST interface returns.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <fmt/format.h>

#include "base/json.hpp"

namespace tivak::api {

// The limit that a refused action went over, as the service's problem body names it.
struct Over {
  std::string kind;                    // "uploads.day", "servers.count"...; empty when not given
  std::optional<std::int64_t> resets;  // microseconds since 1970 at which the limit lifts

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Over>("Over", defaulted("kind", &Over::kind),
                        optional_defaulted("resets", &Over::resets));
  }
  friend bool operator==(const Over&, const Over&) = default;
};

// The body the service sends with an error status. Only `over` is used further; the texts
// still decide whether the body reads at all.
struct Problem {
  std::optional<std::string> error;
  std::optional<std::string> message;
  std::optional<std::string> trace_id;
  std::optional<Over> over;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Problem>("Problem", optional_defaulted("error", &Problem::error),
                           optional_defaulted("message", &Problem::message),
                           optional_defaulted("traceId", &Problem::trace_id),
                           optional_defaulted("over", &Problem::over));
  }
  friend bool operator==(const Problem&, const Problem&) = default;

  // The body read as a problem object; none when it does not read (an HTML page, plain
  // text, truncated JSON, anything but an object).
  static std::optional<Problem> from_body(std::string_view body);
};

// How one call failed, inside the REST client. An endpoint sets its operation label on a
// status failure only, then converts with ApiError::from_failure.
struct ApiFailure {
  struct Network {
    std::string text;                 // diagnostic only; never shown
    std::optional<std::string> call;  // set by makers that name themselves ("net.uploads.block")
    friend bool operator==(const Network&, const Network&) = default;
  };
  struct Status {
    std::string request;  // "GET /api/servers/abc 404"
    std::optional<std::string> call;
    std::optional<Problem> problem;
    std::uint16_t status = 0;
    friend bool operator==(const Status&, const Status&) = default;
  };
  struct Decode {
    std::string text;
    friend bool operator==(const Decode&, const Decode&) = default;
  };
  struct SignedOut {
    std::string text;
    friend bool operator==(const SignedOut&, const SignedOut&) = default;
  };

  std::variant<Network, Status, Decode, SignedOut> kind;

  // A status failure, its body read as a problem when it reads; no label yet.
  static ApiFailure status(std::uint16_t status, std::string_view body, std::string request);

  // Puts the endpoint's operation label on a status failure; other kinds stay as they are.
  ApiFailure& label(std::string_view call);

  friend bool operator==(const ApiFailure&, const ApiFailure&) = default;
};

// The public REST error.
struct ApiError {
  struct Status {
    std::uint16_t status = 0;
    std::optional<std::string> call;
    std::string request;
    std::optional<Over> over;
    friend bool operator==(const Status&, const Status&) = default;
  };
  struct Offline {
    friend bool operator==(const Offline&, const Offline&) = default;
  };
  struct Unreached {
    std::string call;
    friend bool operator==(const Unreached&, const Unreached&) = default;
  };
  struct SignedOut {
    friend bool operator==(const SignedOut&, const SignedOut&) = default;
  };
  struct Decode {
    std::string text;
    friend bool operator==(const Decode&, const Decode&) = default;
  };
  struct Unsupported {
    friend bool operator==(const Unsupported&, const Unsupported&) = default;
  };

  std::variant<Status, Offline, Unreached, SignedOut, Decode, Unsupported> kind;

  static ApiError from_failure(ApiFailure failure);
  // The failure of an answer that does not read, "{label}: {reader's description}", logged
  // at debug level as "{label} does not read: {description}".
  static ApiFailure decode(std::string_view label, const base::json::Error& error);

  // The short lower-case text used in logs and inside command-error texts.
  std::string text() const;

  friend bool operator==(const ApiError&, const ApiError&) = default;
};

}  // namespace tivak::api

template <>
struct fmt::formatter<tivak::api::ApiError> : fmt::formatter<std::string_view> {
  auto format(const tivak::api::ApiError& error, fmt::format_context& ctx) const {
    return fmt::formatter<std::string_view>::format(error.text(), ctx);
  }
};
