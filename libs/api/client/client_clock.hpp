#pragma once

// Where the REST client reads the time and waits out pauses, so that tests run without
// sleeping.

#include <chrono>
#include <cstdint>
#include <memory>

#include <boost/asio/awaitable.hpp>

namespace tivak::api::client {

class ClientClock {
 public:
  virtual ~ClientClock() = default;
  virtual std::chrono::system_clock::time_point now() const = 0;
  // Waits on the calling coroutine's executor; throws operation_aborted when cancelled.
  virtual boost::asio::awaitable<void> pause(std::chrono::milliseconds length) = 0;

  std::int64_t now_ms() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
  }
};

// The wall clock and real timers.
std::shared_ptr<ClientClock> wall_clock();

}  // namespace tivak::api::client
