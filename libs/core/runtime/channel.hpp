#pragma once

// An unbounded channel with any number of senders and one receiver, awaitable from a coroutine.
// Sending never waits. The channel is closed for the receiver once every sender is gone and the
// queued values are taken; a send after the receiver is gone hands the value back (dropped).
// The same type serves the actor's mailbox, the change feeds and the one-shot reply slots.
//
// g++ 12 destroys some temporaries of a co_await expression twice (a lambda with a captured
// shared_ptr handed to async_initiate was released twice): keep such arguments trivially
// destructible, or bind them to named locals first.

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace tivak::core::runtime {

namespace asio = boost::asio;

template <class T>
class Sender;
template <class T>
class Receiver;

namespace detail {

template <class T>
struct ChannelState {
  std::mutex mutex;
  std::deque<T> items;
  std::size_t senders = 0;
  bool receiver_alive = true;
  // The receiver's timer while it waits. The timer is only ever touched under the mutex, so a
  // wake from any thread cancels it safely, also just before the wait began (woken).
  asio::steady_timer* waiting = nullptr;
  bool woken = false;

  void wake(std::unique_lock<std::mutex>& lock) {
    woken = true;
    if (waiting) waiting->cancel();
    lock.unlock();
  }
};

}  // namespace detail

template <class T>
class Sender {
 public:
  Sender() = default;
  explicit Sender(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {
    if (state_) {
      std::lock_guard lock(state_->mutex);
      ++state_->senders;
    }
  }
  Sender(const Sender& other) : Sender(other.state_) {}
  Sender(Sender&& other) noexcept : state_(std::move(other.state_)) {}
  Sender& operator=(Sender other) {
    std::swap(state_, other.state_);
    return *this;
  }
  ~Sender() { reset(); }

  // Queues a value; false (the value dropped) when the receiver is gone.
  bool send(T value) const {
    if (!state_) return false;
    std::unique_lock lock(state_->mutex);
    if (!state_->receiver_alive) return false;
    state_->items.push_back(std::move(value));
    state_->wake(lock);
    return true;
  }

  bool receiver_alive() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return state_->receiver_alive;
  }

  explicit operator bool() const { return state_ != nullptr; }

  void reset() {
    if (!state_) return;
    std::unique_lock lock(state_->mutex);
    const bool last = --state_->senders == 0;
    if (last) {
      state_->wake(lock);
    } else {
      lock.unlock();
    }
    state_.reset();
  }

 private:
  std::shared_ptr<detail::ChannelState<T>> state_;
};

template <class T>
class Receiver {
 public:
  Receiver() = default;
  explicit Receiver(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
  Receiver(Receiver&&) noexcept = default;
  Receiver& operator=(Receiver&& other) noexcept {
    close();
    state_ = std::move(other.state_);
    return *this;
  }
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  ~Receiver() { close(); }

  std::optional<T> try_receive() {
    std::lock_guard lock(state_->mutex);
    if (state_->items.empty()) return std::nullopt;
    T value = std::move(state_->items.front());
    state_->items.pop_front();
    return value;
  }

  // No value queued and no sender left.
  bool closed() const {
    std::lock_guard lock(state_->mutex);
    return state_->items.empty() && state_->senders == 0;
  }

  // Waits until a value is queued, the last sender goes, or the deadline passes.
  asio::awaitable<void> wait(std::optional<std::chrono::steady_clock::time_point> deadline = {}) {
    auto executor = co_await asio::this_coro::executor;
    asio::steady_timer timer(executor);
    timer.expires_at(deadline.value_or(std::chrono::steady_clock::time_point::max()));
    if (!begin_wait(timer)) co_return;
    // Unregisters the timer however this frame ends, also when it is destroyed while waiting.
    WaitRegistration registration{state_.get()};
    boost::system::error_code ignored;
    auto token = asio::redirect_error(asio::use_awaitable, ignored);
    co_await asio::async_initiate<decltype(token), void(boost::system::error_code)>(
        [this, &timer](auto handler) { start_timer(timer, std::move(handler)); }, token);
  }

  // The next value, or nothing once the channel is closed.
  asio::awaitable<std::optional<T>> receive() {
    std::optional<T> value = try_receive();
    while (!value && !closed()) {
      co_await wait();
      value = try_receive();
    }
    co_return value;
  }

  void close() {
    if (!state_) return;
    std::deque<T> dropped;  // released outside the lock
    {
      std::lock_guard lock(state_->mutex);
      state_->receiver_alive = false;
      dropped.swap(state_->items);
    }
    state_.reset();
  }

 private:
  // Registers the timer as the one to cancel on a wake; false when there is no need to wait.
  bool begin_wait(asio::steady_timer& timer) {
    std::lock_guard lock(state_->mutex);
    if (!state_->items.empty() || state_->senders == 0) return false;
    state_->waiting = &timer;
    state_->woken = false;
    return true;
  }

  // Starts the wait under the lock, so a wake cannot slip between registering and waiting.
  template <class Handler>
  void start_timer(asio::steady_timer& timer, Handler&& handler) {
    std::lock_guard lock(state_->mutex);
    timer.async_wait(std::forward<Handler>(handler));
    if (state_->woken) timer.cancel();
  }

  struct WaitRegistration {
    detail::ChannelState<T>* state;
    ~WaitRegistration() {
      std::lock_guard lock(state->mutex);
      state->waiting = nullptr;
    }
  };

  std::shared_ptr<detail::ChannelState<T>> state_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
  auto state = std::make_shared<detail::ChannelState<T>>();
  return {Sender<T>(state), Receiver<T>(state)};
}

}  // namespace tivak::core::runtime
