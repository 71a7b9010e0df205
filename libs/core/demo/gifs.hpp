#pragma once

// The demo's GIF catalogue: forty GIFs in the GIF service's feed shape, with pictures below
// the demo media base, searched and paged as the service pages them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace tivak::core::demo {

inline constexpr std::uint32_t kGifCount = 40;
inline constexpr std::uint32_t kGifPage = 24;

namespace seed {

// One rendition: {"url", "width", "height", "size"}.
base::json::Value gif_media(std::string_view path, std::string_view quality);
// The record of GIF k; k of 40 or more stops the program.
base::json::Value gif(std::uint32_t k);

}  // namespace seed

// One page of GIFs whose titles hold the query (lower-cased), in the catalogue's search order;
// pages 0 and 1 both start at the first match.
std::vector<base::json::Value> search_gifs(const std::optional<std::string>& query,
                                           std::uint32_t page);

}  // namespace tivak::core::demo
