#pragma once

// Records that the state shares with readers by reference count. A reader may keep one beyond
// the read lock, so the state never changes a shared record in place: a change goes to a copy
// unless the state's own slot is the only holder (copy on write). No weak references to these
// records are handed out, so sole ownership is the use count alone.

#include <atomic>
#include <memory>
#include <utility>

namespace tivak::core {

template <class T>
using Shared = std::shared_ptr<const T>;

// The one way to make a shared record: the object itself is not const, so make_mut may change
// it in place once it is the slot's alone.
template <class T>
Shared<T> share(T value) {
  return std::make_shared<T>(std::move(value));
}

// A record that this slot alone owns: the held one when nobody else holds it, else a copy
// that replaces it in the slot (other holders keep the old record unchanged).
template <class T>
T& make_mut(Shared<T>& slot) {
  if (slot.use_count() == 1) {
    // Pairs with the release of the last other holder, whose reads must come first.
    std::atomic_thread_fence(std::memory_order_acquire);
    // Every shared record is made non-const (share, or the copy below).
    return const_cast<T&>(*slot);
  }
  auto copy = std::make_shared<T>(*slot);
  T& mine = *copy;
  slot = std::move(copy);
  return mine;
}

}  // namespace tivak::core
