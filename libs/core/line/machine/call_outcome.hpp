#pragma once

// How a request written on the line ends: the service's answer, the service's error, or a
// local failure when the line went away first.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/json.hpp"
#include "core/line/server_frame.hpp"

namespace tivak::core::line {

namespace json = base::json;

// A group with a number (follows and unfollows since the last ready).
struct GroupNumber {
  std::uint64_t group = 0;
  std::uint64_t number = 0;
  friend bool operator==(const GroupNumber&, const GroupNumber&) = default;
};

// An error frame as the caller of the request sees it.
struct CallError {
  ErrorKind kind = ErrorKind::refused;
  std::optional<std::string> reason;
  std::optional<std::string> field;
  std::optional<std::string> rule;
  std::optional<double> limit;
  std::optional<std::string> budget;
  std::optional<std::string> w;
  double wait = 0;  // seconds; only a limited call waits

  static CallError from_frame(const ErrorFrame& frame);
  friend bool operator==(const CallError&, const CallError&) = default;
};

// The service's answer, with what the line gathered since its last ready.
struct ServerAnswer {
  std::optional<json::Value> value;
  std::optional<std::string> session_id;
  std::vector<GroupNumber> unfollows;
  std::vector<GroupNumber> follows;
  friend bool operator==(const ServerAnswer&, const ServerAnswer&) = default;
};

// The request ended without an answer. The machine only ever uses `kLostLine`.
struct LocalFailure {
  std::uint8_t code = 0;
  friend bool operator==(const LocalFailure&, const LocalFailure&) = default;
};

inline constexpr std::uint8_t kNotUp = 0;     // the line was not up: nothing was written
inline constexpr std::uint8_t kLostLine = 1;  // the line went before the answer came
inline constexpr std::uint8_t kStopped = 2;   // the session was reset (signed out)

using CallOutcome = std::variant<ServerAnswer, CallError, LocalFailure>;

}  // namespace tivak::core::line
