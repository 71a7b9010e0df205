#pragma once

// Parking a coroutine until another thread wakes it. The waiter's timer is touched only under
// the owner's mutex, so a wake from any thread is safe, also one that comes just before the
// wait begins.

#include <mutex>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/steady_timer.hpp>

namespace tivak::api::client {

struct Parked {
  boost::asio::steady_timer* timer = nullptr;
  bool woken = false;

  // Call under the owner's mutex.
  void wake() {
    woken = true;
    if (timer != nullptr) timer->cancel();
  }
};

// Returns once `parked` was woken or the coroutine was cancelled; the caller tells the two
// apart by `woken`, read under `mutex`. `parked` must already be visible to wakers.
boost::asio::awaitable<void> park(std::mutex& mutex, Parked& parked);

}  // namespace tivak::api::client
