#pragma once

// Whether the service's public status page reports trouble: a plain yes or no, where every
// way the question cannot be answered counts as no.

#include <string>

#include <boost/asio/awaitable.hpp>

namespace tivak::api::status {

// The status page this program reads, without a trailing slash.
inline constexpr std::string_view kStatusPageBase = "https://status.tivak.app";

// GET {base}/index.json on an HTTP client of its own (5 seconds for the whole request): true
// exactly when "/data/attributes/aggregate_state" holds "downtime" or "degraded".
boost::asio::awaitable<bool> aggregate_state(std::string base = std::string(kStatusPageBase));

}  // namespace tivak::api::status
