#pragma once

// The access words this client knows on a channel: "read", "locked" and "hidden", exactly.
// Any other word is dropped, leaving the channel without access.

#include "api/api/channels/channel.hpp"

namespace tivak::api::channels {

Channel known_access(Channel channel);

}  // namespace tivak::api::channels
