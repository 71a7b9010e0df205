#include "api/client/client_start.hpp"

#include <fmt/format.h>

#include "api/api_base.hpp"

namespace tivak::api {

std::expected<ApiClient, std::string> start_client(ClientStart start) {
  if (auto checked = parse_base(start.base); !checked) {
    return std::unexpected(fmt::format("the client did not start: {}", checked.error()));
  }
  auto config = ApiConfig::build(start.base, start.language, start.gifs);
  return ApiClient::create(std::move(config), session_store_for(start.data_folder),
                           std::move(start.options));
}

}  // namespace tivak::api
