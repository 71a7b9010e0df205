#pragma once

// The auth-change broadcast: a present answer when a token refresh was adopted, the empty value
// when a refresh was refused and the session has ended. A receiver sees what is sent after it
// subscribed. The 16 newest values are kept; a receiver that fell further behind is told how
// many it missed and goes on with the oldest kept. Once closed (its API client gone), a receiver
// that has read everything is told so.

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

#include <boost/asio/awaitable.hpp>

#include "api/auth/auth_response.hpp"
#include "api/client/parking.hpp"

namespace tivak::api::client {

class AuthChanges : public std::enable_shared_from_this<AuthChanges> {
 public:
  static constexpr std::size_t kCapacity = 16;

  using Change = std::optional<AuthResponse>;
  struct Lagged {
    std::uint64_t missed = 0;
    friend bool operator==(const Lagged&, const Lagged&) = default;
  };
  struct Closed {
    friend bool operator==(const Closed&, const Closed&) = default;
  };
  using Received = std::variant<Change, Lagged, Closed>;

  class Receiver {
   public:
    Receiver(Receiver&& other) noexcept;
    Receiver& operator=(Receiver&&) = delete;
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver();

    // The next value; throws operation_aborted when cancelled while waiting.
    boost::asio::awaitable<Received> receive();

   private:
    friend class AuthChanges;
    Receiver(std::shared_ptr<AuthChanges> changes, std::uint64_t next)
        : changes_(std::move(changes)), next_(next) {}
    // Under the broadcast's mutex: what is there for this receiver now, if anything.
    std::optional<Received> take_ready();

    std::shared_ptr<AuthChanges> changes_;
    std::uint64_t next_;
  };

  static std::shared_ptr<AuthChanges> make() {
    return std::shared_ptr<AuthChanges>(new AuthChanges);
  }

  // False when no receiver was subscribed (the value is dropped).
  bool send(Change change);
  Receiver subscribe();
  void close();

 private:
  AuthChanges() = default;

  std::mutex mutex_;
  std::deque<Change> kept_;
  std::uint64_t first_kept_ = 0;  // the number of kept_.front()
  std::uint64_t next_number_ = 0;
  std::size_t receivers_ = 0;
  bool closed_ = false;
  std::list<Parked*> waiting_;
};

}  // namespace tivak::api::client
