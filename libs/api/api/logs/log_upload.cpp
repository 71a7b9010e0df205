#include "api/api/logs/log_upload.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace tivak::api {
namespace {

namespace asio = boost::asio;

constexpr std::string_view kLabel = "POST /api/logs";

bool plain_header_text(std::string_view value) {
  return std::all_of(value.begin(), value.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c == '\t' || (c >= 0x20 && c < 0x7f);
  });
}

asio::awaitable<std::expected<void, LogUploadError>> run(ApiClient client, std::string body) {
  http::Request request;
  request.method = http::Method::post;
  request.url = fmt::format("{}/api/logs", client.config().base);
  request.headers.push_back({"Content-Type", "application/json"});
  request.time_limit = client.config().request_timeout;
  request.redirects = http::Redirects::never;
  request.body = std::move(body);
  if (auto token = client.token()) {
    request.headers.push_back({"Authorization", fmt::format("Bearer {}", *token)});
  }

  auto answer = co_await client.http().send(std::move(request));
  if (!answer) {
    co_return std::unexpected(LogUploadError{ApiError::from_failure(ApiFailure{ApiFailure::Network{
        fmt::format("{} network error: {}", kLabel, answer.error().text()), std::nullopt}})});
  }
  const auto status = static_cast<std::uint16_t>(answer->status);
  if (status == 429) {
    std::optional<std::string> retry_after;
    if (auto value = answer->header("Retry-After"); value && plain_header_text(*value)) {
      retry_after = std::string(*value);
    }
    co_return std::unexpected(LogUploadError{LogUploadError::RateLimited{std::move(retry_after)}});
  }
  if (status >= 200 && status <= 299) co_return std::expected<void, LogUploadError>{};
  co_return std::unexpected(LogUploadError{ApiError::from_failure(ApiFailure{ApiFailure::Status{
      fmt::format("{} {}", kLabel, status), std::nullopt, std::nullopt, status}})});
}

}  // namespace

std::string log_batch_body(std::int64_t sent_at_ms, const std::vector<LogEntry>& entries) {
  std::string out;
  out.reserve(128);
  base::json::Writer writer(out);
  writer.begin_object();
  writer.key("sentAtMs");
  writer.i64(sent_at_ms);
  writer.key("entries");
  base::json::Codec<std::vector<LogEntry>>::write(writer, entries);
  writer.end_object();
  return out;
}

asio::awaitable<std::expected<void, LogUploadError>> upload_logs(const ApiClient& client,
                                                                 std::int64_t sent_at_ms,
                                                                 std::vector<LogEntry> entries) {
  // The body is made now: the entries need not outlive the call.
  return run(client, log_batch_body(sent_at_ms, entries));
}

}  // namespace tivak::api
