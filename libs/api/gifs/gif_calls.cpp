#include "api/gifs/gif_calls.hpp"

#include <fmt/format.h>

#include "api/client/answer_reading.hpp"
#include "api/http/percent_encoding.hpp"
#include "base/log/logger.hpp"

namespace tivak::api::gifs {
namespace {

namespace asio = boost::asio;
namespace json = base::json;

constexpr std::string_view kFeedLabel = "the GIF feed";

// The service key is the last piece of the GIF base. Texts that may reach a log have it taken
// out.
std::string without_key(std::string text, std::string_view gif_base) {
  const auto key = gif_base.substr(gif_base.rfind('/') + 1);
  if (key.empty()) return text;
  for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
    text.replace(at, key.size(), "[key]");
  }
  return text;
}

ApiError offline(std::string_view what, const http::HttpError& error, std::string_view gif_base) {
  return ApiError::from_failure(ApiFailure{
      ApiFailure::Network{without_key(fmt::format("{}: {}", what, error.text()), gif_base), {}}});
}

asio::awaitable<ApiResult<std::vector<json::Value>>> run_feed(ApiClient client,
                                                              std::optional<std::string> search,
                                                              std::uint32_t page) {
  const auto& gif_base = client.config().gif_base;
  if (!gif_base) co_return std::vector<json::Value>{};
  const std::string_view kind = search ? "search" : "trending";
  const std::string query =
      search ? fmt::format("q={}&", http::encode_component(*search)) : std::string();

  http::Request request;
  request.url = fmt::format("{}/gifs/{}?{}page={}&per_page={}&type_filter=gif", *gif_base, kind,
                            query, page, kPageSize);
  request.time_limit = client.config().request_timeout;
  request.redirects = http::Redirects::never;
  auto answer = co_await client.http().send(std::move(request));
  if (!answer) co_return std::unexpected(offline(kFeedLabel, answer.error(), *gif_base));
  if (answer->status < 200 || answer->status > 299) {
    base::log::warn("tivak_api::gifs", "GIF {} answered {}, page {}", kind, answer->status, page);
  }
  auto parsed = json::parse(answer->body);
  if (!parsed) {
    auto error = parsed.error();
    error.message = without_key(std::move(error.message), *gif_base);
    co_return std::unexpected(ApiError::from_failure(ApiError::decode(kFeedLabel, error)));
  }
  co_return feed_items(std::move(*parsed));
}

asio::awaitable<ApiResult<void>> run_shared(ApiClient client, std::string gif_id) {
  const auto& gif_base = client.config().gif_base;
  if (!gif_base) co_return ApiResult<void>{};
  auto segment = http::path_segment(gif_id);
  if (!segment) {
    co_return std::unexpected(
        ApiError::from_failure(ApiFailure{ApiFailure::Decode{segment.error().text()}}));
  }
  http::Request request;
  request.method = http::Method::post;
  request.url = fmt::format("{}/gifs/share/{}", *gif_base, *segment);
  request.time_limit = client.config().request_timeout;
  request.redirects = http::Redirects::never;
  auto answer = co_await client.http().send(std::move(request));
  if (!answer) co_return std::unexpected(offline(kFeedLabel, answer.error(), *gif_base));
  co_return ApiResult<void>{};
}

}  // namespace

std::vector<json::Value> feed_items(json::Value answer) {
  std::vector<json::Value> items;
  if (!answer.is_object()) return items;
  json::Value* list = nullptr;
  auto data = answer.find("data");
  if (data != answer.end() && data->is_array()) {
    list = &*data;
  } else if (data != answer.end() && data->is_object() && !data->empty()) {
    auto nested = data->find("data");
    if (nested != data->end() && nested->is_array()) list = &*nested;
  } else if (auto loose = answer.find("items"); loose != answer.end() && loose->is_array()) {
    list = &*loose;
  }
  if (list == nullptr) return items;
  for (auto& item : *list) {
    if (item.is_object()) items.push_back(std::move(item));
  }
  return items;
}

ApiOperation<std::vector<json::Value>> gif_feed(const ApiClient& client,
                                                std::optional<std::string> search,
                                                std::uint32_t page) {
  return run_feed(client, std::move(search), page);
}

ApiOperation<void> gif_shared(const ApiClient& client, std::string gif_id) {
  return run_shared(client, std::move(gif_id));
}

}  // namespace tivak::api::gifs
