#include "api/api/uploads/upload_form.hpp"

#include <fmt/format.h>

#include "api/api/uploads/transfer_guards.hpp"

namespace tivak::api::upload {

std::string upload_call_text(std::string_view path) {
  return fmt::format("POST {} (upload)", path);
}

boost::asio::awaitable<std::expected<std::string, ApiFailure>> send_form(ApiClient client,
                                                                         std::string path,
                                                                         http::Multipart form) {
  const std::string label = upload_call_text(path);
  http::Request request;
  request.method = http::Method::post;
  request.url = fmt::format("{}{}", client.config().base, path);
  request.redirects = http::Redirects::never;
  guard_file_transfer(request);
  if (auto token = client.token()) {
    request.headers.push_back({"Authorization", fmt::format("Bearer {}", *token)});
  }
  request.body = std::move(form);
  auto answer = co_await client.http().send(std::move(request));
  if (!answer) {
    co_return std::unexpected(ApiFailure{ApiFailure::Network{
        fmt::format("{} network error: {}", label, answer.error().text()), std::nullopt}});
  }
  const auto status = static_cast<std::uint16_t>(answer->status);
  if (status >= 200 && status <= 299) co_return std::move(answer->body);
  co_return std::unexpected(
      ApiFailure::status(status, answer->body, fmt::format("{} {}", label, status)));
}

}  // namespace tivak::api::upload
