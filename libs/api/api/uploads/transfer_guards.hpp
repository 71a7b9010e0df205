#pragma once

// The limits of requests that carry files: a connection that does not come up in time, or a
// transfer that stalls, fails the request instead of waiting out a long time limit; the time
// limit itself is long enough for a large file on a slow link.

#include <chrono>

#include "api/http/request.hpp"

namespace tivak::api::upload {

inline constexpr std::chrono::milliseconds kFileTimeLimit{10 * 60 * 1000};
inline constexpr std::chrono::milliseconds kConnectTimeLimit{10000};
inline constexpr http::Request::LowSpeed kLowSpeed{1024, std::chrono::seconds(30)};

inline void guard_file_transfer(http::Request& request) {
  request.time_limit = kFileTimeLimit;
  request.connect_time_limit = kConnectTimeLimit;
  request.low_speed = kLowSpeed;
}

}  // namespace tivak::api::upload
