#include "api/api/search/search_calls.hpp"

#include <fmt/format.h>

#include "api/client/answer_reading.hpp"

namespace tivak::api::search {
namespace {

using http::Method;

std::string query_part(std::string_view query, std::uint32_t limit) {
  return fmt::format("?q={}&limit={}", http::encode_component(query), limit);
}

}  // namespace

ApiOperation<std::vector<UserSearchResult>> search_users(ApiClient client, std::string query) {
  auto request = ApiRequest::make(
      Method::get, fmt::format("/api/users/search?q={}", http::encode_component(query)));
  return call_json<std::vector<UserSearchResult>>(std::move(client), std::move(request));
}

ApiOperation<std::vector<MessageSearchResult>> search_server(ApiClient client, std::string server,
                                                             std::string query,
                                                             std::uint32_t limit) {
  auto path = api_path("/api/servers/{}/search", server);
  if (!path) co_return std::unexpected(failure_of(std::move(path.error()), {}));
  *path += query_part(query, limit);
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<std::vector<MessageSearchResult>>(std::move(client),
                                                                 std::move(request));
}

ApiOperation<std::vector<MessageSearchResult>> search_channel(ApiClient client, std::string channel,
                                                              std::string query,
                                                              std::uint32_t limit) {
  auto path = api_path("/api/channels/{}/search", channel);
  if (!path) co_return std::unexpected(failure_of(std::move(path.error()), {}));
  *path += query_part(query, limit);
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<std::vector<MessageSearchResult>>(std::move(client),
                                                                 std::move(request));
}

}  // namespace tivak::api::search
