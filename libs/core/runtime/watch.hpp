#pragma once

// A watched cell: a value with a version. Setting it wakes every receiver that waits for a
// change; a receiver reads the latest value or waits until one newer than it last saw.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/runtime/channel.hpp"

namespace tivak::core::runtime {

template <class T>
class WatchCell {
  struct Shared {
    std::mutex mutex;
    T value;
    std::uint64_t version = 0;
    std::vector<Sender<std::uint64_t>> waiters;
    bool sender_alive = true;
  };

 public:
  class Receiver {
   public:
    explicit Receiver(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {
      std::lock_guard lock(shared_->mutex);
      seen_ = shared_->version;
    }
    T get() const {
      std::lock_guard lock(shared_->mutex);
      return shared_->value;
    }
    // Waits until a value newer than the last one seen is set; false when the cell's owner is
    // gone first.
    boost::asio::awaitable<bool> changed() {
      auto [tx, rx] = make_channel<std::uint64_t>();
      {
        std::lock_guard lock(shared_->mutex);
        if (shared_->version != seen_) {
          seen_ = shared_->version;
          co_return true;
        }
        if (!shared_->sender_alive) co_return false;
        shared_->waiters.push_back(std::move(tx));
      }
      auto version = co_await rx.receive();
      if (!version) co_return false;
      seen_ = *version;
      co_return true;
    }

   private:
    std::shared_ptr<Shared> shared_;
    std::uint64_t seen_ = 0;
  };

  explicit WatchCell(T initial) : shared_(std::make_shared<Shared>()) { shared_->value = initial; }
  WatchCell(const WatchCell&) = delete;
  WatchCell& operator=(const WatchCell&) = delete;
  ~WatchCell() {
    std::vector<Sender<std::uint64_t>> waiters;
    {
      std::lock_guard lock(shared_->mutex);
      shared_->sender_alive = false;
      waiters.swap(shared_->waiters);
    }
  }

  void set(T value) {
    std::vector<Sender<std::uint64_t>> waiters;
    std::uint64_t version;
    {
      std::lock_guard lock(shared_->mutex);
      shared_->value = value;
      version = ++shared_->version;
      waiters.swap(shared_->waiters);
    }
    for (auto& w : waiters) w.send(version);
  }
  T get() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->value;
  }
  Receiver subscribe() const { return Receiver(shared_); }

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace tivak::core::runtime
