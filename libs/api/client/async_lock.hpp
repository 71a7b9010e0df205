#pragma once

// A lock with one holder that coroutines wait for without blocking their thread. Waiters are
// served in arrival order. A waiter that is cancelled (or whose coroutine is destroyed) leaves
// the queue; a holder's coroutine that ends in any way releases the lock through its guard.

#include <list>
#include <mutex>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "api/client/parking.hpp"

namespace tivak::api::client {

class AsyncLock {
 public:
  class Guard {
   public:
    Guard() = default;
    explicit Guard(AsyncLock* lock) : lock_(lock) {}
    Guard(Guard&& other) noexcept : lock_(std::exchange(other.lock_, nullptr)) {}
    Guard& operator=(Guard&& other) noexcept {
      if (this != &other) {
        release();
        lock_ = std::exchange(other.lock_, nullptr);
      }
      return *this;
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { release(); }

    void release() {
      if (lock_ != nullptr) std::exchange(lock_, nullptr)->unlock();
    }

   private:
    AsyncLock* lock_ = nullptr;
  };

  AsyncLock() = default;
  AsyncLock(const AsyncLock&) = delete;
  AsyncLock& operator=(const AsyncLock&) = delete;

  // Waits for the lock; throws operation_aborted when cancelled while waiting.
  boost::asio::awaitable<Guard> lock();

 private:
  class Ticket;

  void unlock();
  // Under mutex_: hands the lock to the first waiter, or frees it.
  void pass_on();

  mutable std::mutex mutex_;
  bool held_ = false;
  std::list<Parked*> waiters_;
};

}  // namespace tivak::api::client
