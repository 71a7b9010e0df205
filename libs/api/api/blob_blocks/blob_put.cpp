#include "api/api/blob_blocks/blob_put.hpp"

#include <fmt/format.h>
#include <boost/asio/error.hpp>
#include <boost/system/system_error.hpp>

#include "api/api/blob_blocks/storage_link.hpp"
#include "api/api/uploads/transfer_guards.hpp"
#include "base/log/logger.hpp"

namespace tivak::api::blob_blocks {
namespace {

constexpr std::string_view kDescription = "blob PUT";
constexpr std::string_view kLabel = "net.uploads.block";

bool retried(long status) {
  return status == 408 || status == 429 || status >= 500;
}

ApiFailure network_failure(const std::string& text) {
  return ApiFailure{ApiFailure::Network{fmt::format("{} network error: {}", kDescription, text),
                                        std::string(kLabel)}};
}

ApiFailure status_failure(long status) {
  const auto code = static_cast<std::uint16_t>(status);
  return ApiFailure{ApiFailure::Status{fmt::format("{} {}", kDescription, status),
                                       std::string(kLabel), std::nullopt, code}};
}

http::Request put_request(const std::string& body, const std::string& link,
                          const std::vector<http::Header>& headers) {
  http::Request request;
  request.method = http::Method::put;
  request.url = link;
  request.headers = headers;
  request.body = body;  // a copy per attempt: the body stays for the next one
  request.redirects = http::Redirects::never;
  upload::guard_file_transfer(request);
  return request;
}

}  // namespace

boost::asio::awaitable<std::expected<void, ApiFailure>> put(std::string body, ApiClient client,
                                                            std::string link,
                                                            std::vector<http::Header> headers) {
  // A link that is not https would carry the file in the clear: refused, not retried.
  if (auto refusal = storage_link_refusal(link))
    co_return std::unexpected(network_failure(*refusal));
  for (int attempt = 0;; ++attempt) {
    auto answer = co_await client.http().send(put_request(body, link, headers));
    std::optional<ApiFailure> failure;
    if (!answer) {
      // Given up by the caller (the upload stopped): nothing more is sent.
      if (answer.error().kind == http::HttpError::Kind::cancelled) {
        throw boost::system::system_error(boost::asio::error::operation_aborted);
      }
      failure = network_failure(answer.error().text());
    } else if (answer->status >= 200 && answer->status <= 299) {
      co_return std::expected<void, ApiFailure>{};
    } else {
      failure = status_failure(answer->status);
      if (!retried(answer->status)) co_return std::unexpected(std::move(*failure));
    }
    if (attempt + 1 >= kPutAttempts) co_return std::unexpected(std::move(*failure));
    base::log::warn("tivak_api::api::blob_blocks", "{} failed, retry {} of {}", kDescription,
                    attempt + 1, kPutAttempts - 1);
    co_await client.clock().pause(client.config().retry_base * (1 << attempt));
  }
}

}  // namespace tivak::api::blob_blocks
