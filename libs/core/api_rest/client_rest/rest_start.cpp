#include "core/api_rest/client_rest/rest_start.hpp"

#include <utility>

#include "api/api_base.hpp"
#include "api/client/client_start.hpp"
#include "base/fatal.hpp"
#include "core/settings/paths.hpp"

namespace tivak::core {

std::expected<std::shared_ptr<ClientRest>, std::string> make_client_rest(const RestStart& start) {
  std::optional<std::filesystem::path> folder = start.core.data_folder;
  if (!folder) {
    // A bad base is refused by the client's start below, with its own text.
    if (auto base = api::parse_base(start.core.api_base)) folder = paths::data_dir_for(*base);
  }
  auto client = api::start_client(api::ClientStart{start.core.api_base, start.language,
                                                   std::move(folder), start.gifs, start.client});
  if (!client) return std::unexpected(std::move(client.error()));
  return std::make_shared<ClientRest>(std::move(*client));
}

Client start_rest(RestStart start) {
  auto rest = make_client_rest(start);
  if (!rest) base::fatal(rest.error());
  return core::start(std::move(start.core), std::move(*rest));
}

}  // namespace tivak::core
