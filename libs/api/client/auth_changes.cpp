#include "api/client/auth_changes.hpp"

#include <chrono>

#include <boost/asio/error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/system/system_error.hpp>

namespace tivak::api::client {

namespace asio = boost::asio;

bool AuthChanges::send(Change change) {
  std::lock_guard guard(mutex_);
  if (closed_ || receivers_ == 0) return false;
  kept_.push_back(std::move(change));
  ++next_number_;
  if (kept_.size() > kCapacity) {
    kept_.pop_front();
    ++first_kept_;
  }
  for (Parked* parked : waiting_)
    parked->wake();
  waiting_.clear();
  return true;
}

AuthChanges::Receiver AuthChanges::subscribe() {
  std::lock_guard guard(mutex_);
  ++receivers_;
  return Receiver(shared_from_this(), next_number_);
}

void AuthChanges::close() {
  std::lock_guard guard(mutex_);
  closed_ = true;
  for (Parked* parked : waiting_)
    parked->wake();
  waiting_.clear();
}

AuthChanges::Receiver::Receiver(Receiver&& other) noexcept
    : changes_(std::move(other.changes_)), next_(other.next_) {}

AuthChanges::Receiver::~Receiver() {
  if (!changes_) return;
  std::lock_guard guard(changes_->mutex_);
  --changes_->receivers_;
}

std::optional<AuthChanges::Received> AuthChanges::Receiver::take_ready() {
  auto& c = *changes_;
  if (next_ < c.first_kept_) {
    const std::uint64_t missed = c.first_kept_ - next_;
    next_ = c.first_kept_;
    return Received(Lagged{missed});
  }
  if (next_ < c.next_number_) {
    Change change = c.kept_[static_cast<std::size_t>(next_ - c.first_kept_)];
    ++next_;
    return Received(std::move(change));
  }
  if (c.closed_) return Received(Closed{});
  return std::nullopt;
}

asio::awaitable<AuthChanges::Received> AuthChanges::Receiver::receive() {
  {
    std::lock_guard guard(changes_->mutex_);
    if (auto ready = take_ready()) co_return std::move(*ready);
  }
  asio::steady_timer timer(co_await asio::this_coro::executor,
                           std::chrono::steady_clock::time_point::max());
  Parked parked{&timer};
  // Takes the waiter off the list however this frame ends.
  struct Listing {
    AuthChanges& changes;
    Parked& parked;
    ~Listing() {
      std::lock_guard guard(changes.mutex_);
      changes.waiting_.remove(&parked);
    }
  } listing{*changes_, parked};
  while (true) {
    {
      std::lock_guard guard(changes_->mutex_);
      if (auto ready = take_ready()) co_return std::move(*ready);
      parked.woken = false;
      changes_->waiting_.push_back(&parked);
    }
    co_await park(changes_->mutex_, parked);
    bool woken = false;
    {
      std::lock_guard guard(changes_->mutex_);
      woken = parked.woken;
    }
    if (!woken) throw boost::system::system_error(asio::error::operation_aborted);
  }
}

}  // namespace tivak::api::client
