#pragma once

// The rule for addresses that the service hands out for files (storage links, clip
// downloads): https only, or plain http to this machine's loopback address (as the test
// service serves). Such an address never gets the service's token.

#include <optional>
#include <string>
#include <string_view>

namespace tivak::api::blob_blocks {

// None when the address may be used; else why not.
std::optional<std::string> storage_link_refusal(std::string_view url);

}  // namespace tivak::api::blob_blocks
