#pragma once

// The address a person's (or a speaking wisp's) picture loads from. Records carry a whole
// address, a default picture's name, or the version stamp of an uploaded picture; the last two
// are built on the media address the service gave in its ready frame.
//
// A reference is outside input that becomes an address the views fetch, so only checked
// references make addresses: whole addresses must be https (http only while the media address
// is itself a loopback http address, as for a local test service), names and stamps keep to
// their characters, and the media address itself must pass the same scheme rule.

#include <optional>
#include <string>
#include <string_view>

namespace tivak::core::media {

std::optional<std::string> avatar_url(std::string_view owner_id,
                                      std::optional<std::string_view> reference,
                                      std::optional<std::string_view> media_base);

}  // namespace tivak::core::media
