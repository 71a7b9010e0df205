#pragma once

// Sending a batch of the client's own log and telemetry entries: one POST to /api/logs, built
// directly on the HTTP client. No answer body is read, a 401 is not refreshed, nothing is
// retried, and a 429 comes back apart so the caller can wait as asked.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "api/client/api_client.hpp"
#include "base/json.hpp"

namespace tivak::api {

struct LogEntry {
  std::string event;
  std::string level;                   // "info", "warn", "error"
  std::optional<std::string> message;  // left out when absent
  std::string session_id;
  std::string platform;
  std::string app_version;
  std::int64_t client_time_ms = 0;
  std::optional<base::json::Value> context;  // left out when absent
  std::uint64_t seq = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    using E = LogEntry;
    return record<E>("LogEntry", required("event", &E::event), required("level", &E::level),
                     optional("message", &E::message).when_set(),
                     required("sessionId", &E::session_id), required("platform", &E::platform),
                     required("appVersion", &E::app_version),
                     required("clientTimeMs", &E::client_time_ms),
                     optional("context", &E::context).when_set(), required("seq", &E::seq));
  }
  friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

struct LogUploadError {
  // The service answered 429: its Retry-After text, unparsed; none without the header or when
  // the value holds a control character (tab aside) or a byte from 0x7F up.
  struct RateLimited {
    std::optional<std::string> retry_after;
    friend bool operator==(const RateLimited&, const RateLimited&) = default;
  };
  std::variant<RateLimited, ApiError> kind;

  friend bool operator==(const LogUploadError&, const LogUploadError&) = default;
};

// The body as sent: compact JSON, keys in the order of the records.
std::string log_batch_body(std::int64_t sent_at_ms, const std::vector<LogEntry>& entries);

boost::asio::awaitable<std::expected<void, LogUploadError>> upload_logs(
    const ApiClient& client, std::int64_t sent_at_ms, std::vector<LogEntry> entries);

}  // namespace tivak::api
