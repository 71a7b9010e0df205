#pragma once

// How an HTTP request failed without an answer.

#include <string>

namespace tivak::api::http {

struct HttpError {
  enum class Kind {
    invalid_request,  // not sendable: bad address or scheme, bad header, bad part
    unreachable,      // name not resolved, connection refused: offline
    timed_out,        // the time limit ran out
    tls,              // handshake or certificate refused
    too_large,        // the answer body went over the request's cap
    cancelled,        // the caller dropped the request
    closed,           // the client shut down while the request ran
    transport,        // any other failure of the exchange
  };

  Kind kind = Kind::transport;
  std::string message;  // what failed
  std::string detail;   // the cause, when known

  // The message, then the cause after ": ".
  std::string text() const;

  friend bool operator==(const HttpError&, const HttpError&) = default;
};

}  // namespace tivak::api::http
