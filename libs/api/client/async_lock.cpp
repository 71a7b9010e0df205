#include "api/client/async_lock.hpp"

#include <algorithm>
#include <chrono>

#include <boost/asio/error.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/system/system_error.hpp>

namespace tivak::api::client {

namespace asio = boost::asio;

// A place in the queue. However the waiting coroutine ends, the place is given up: a waiter
// that was handed the lock but never took it passes it on.
class AsyncLock::Ticket {
 public:
  Ticket(AsyncLock& lock, Parked& parked) : lock_(lock), parked_(parked) {}
  Ticket(const Ticket&) = delete;
  Ticket& operator=(const Ticket&) = delete;
  ~Ticket() {
    if (taken_) return;
    std::lock_guard guard(lock_.mutex_);
    if (parked_.woken) {
      lock_.pass_on();
    } else {
      lock_.waiters_.remove(&parked_);
    }
  }

  // True when the lock was handed over; it is then the caller's.
  bool take() {
    std::lock_guard guard(lock_.mutex_);
    if (!parked_.woken) return false;
    taken_ = true;
    return true;
  }

 private:
  AsyncLock& lock_;
  Parked& parked_;
  bool taken_ = false;
};

asio::awaitable<AsyncLock::Guard> AsyncLock::lock() {
  {
    std::lock_guard guard(mutex_);
    if (!held_) {
      held_ = true;
      co_return Guard(this);
    }
  }
  asio::steady_timer timer(co_await asio::this_coro::executor,
                           std::chrono::steady_clock::time_point::max());
  Parked parked{&timer};
  bool acquired = false;
  {
    std::lock_guard guard(mutex_);
    if (!held_) {
      held_ = true;
      acquired = true;
    } else {
      waiters_.push_back(&parked);
    }
  }
  if (acquired) co_return Guard(this);
  Ticket ticket(*this, parked);
  co_await park(mutex_, parked);
  if (!ticket.take()) throw boost::system::system_error(asio::error::operation_aborted);
  co_return Guard(this);
}

void AsyncLock::unlock() {
  std::lock_guard guard(mutex_);
  pass_on();
}

void AsyncLock::pass_on() {
  if (waiters_.empty()) {
    held_ = false;
    return;
  }
  Parked* next = waiters_.front();
  waiters_.pop_front();
  next->wake();
}

}  // namespace tivak::api::client
