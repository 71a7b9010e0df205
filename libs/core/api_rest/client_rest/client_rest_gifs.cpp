// The GIF picker's feed and the note that a GIF was shared.

#include "api/gifs/gif_calls.hpp"
#include "core/api_rest/client_rest/client_rest.hpp"

namespace tivak::core {

Rest<std::vector<Json>> ClientRest::gif_feed(std::optional<std::string> search,
                                             std::uint32_t page) {
  return api::gifs::gif_feed(client_, std::move(search), page);
}

Rest<void> ClientRest::gif_shared(std::string gif) {
  return api::gifs::gif_shared(client_, std::move(gif));
}

}  // namespace tivak::core
