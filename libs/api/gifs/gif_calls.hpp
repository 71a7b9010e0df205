#pragma once

// The GIF service: the picker's feed (a search, or what is trending) and the note that a GIF
// was shared. Both go to the GIF base of the configuration, which carries the service key: no
// token, no refresh, no retry, and without a GIF base no request at all.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/client/api_client.hpp"
#include "base/json.hpp"

namespace tivak::api::gifs {

inline constexpr std::uint32_t kPageSize = 24;

// The provider's items, each object as it came; an error status is only logged.
ApiOperation<std::vector<base::json::Value>> gif_feed(const ApiClient& client,
                                                      std::optional<std::string> search,
                                                      std::uint32_t page);

// Any answer counts as done; only a transport failure (or an id that cannot stand in a path)
// fails.
ApiOperation<void> gif_shared(const ApiClient& client, std::string gif_id);

// The items of a feed answer: `data` as a list, else `data.data` when `data` is an object with
// keys, else `items`; only objects are kept.
std::vector<base::json::Value> feed_items(base::json::Value answer);

}  // namespace tivak::api::gifs
