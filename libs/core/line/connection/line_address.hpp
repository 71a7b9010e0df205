#pragma once

// The line's websocket address: the API base with "/ws", or a stored gateway as it is, with
// the line's own query and a websocket scheme.

#include <optional>
#include <string>
#include <string_view>

namespace tivak::core::line {

// "ws" for http, "wss" for https (and for a wss gateway). A gateway that does not parse falls
// back to the API base itself.
std::string line_address(std::string_view api_base, const std::optional<std::string>& gateway,
                         bool invisible);

}  // namespace tivak::core::line
