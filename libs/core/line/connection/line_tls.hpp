#pragma once

// The TLS client settings of the line's websocket: peer verification against the system's
// authorities, or against one authority file (tests).

#include <expected>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/ssl/context.hpp>

namespace tivak::core::line {

std::expected<std::shared_ptr<boost::asio::ssl::context>, std::string> make_line_tls(
    const std::optional<std::string>& ca_file = std::nullopt);

}  // namespace tivak::core::line
