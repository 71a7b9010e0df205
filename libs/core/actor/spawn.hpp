#pragma once

// Tasks the actor starts: they run on the core runtime, off the actor, with a Client of their
// own, and reach the state again only through requests. The actor holds its client only weakly,
// so a task is started only while some front end still holds a Client.

#include <exception>
#include <string>
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>

#include "base/fatal.hpp"
#include "core/client.hpp"

namespace tivak::core {

// What ends the process when a detached task throws: the crash path, like a failing actor.
void task_failed(std::exception_ptr error);

namespace detail {

// The task starts from a posted handler: co_spawn alone would run its first steps inline when
// called on a runtime thread, that is inside the actor's turn with the state locked.
template <class F>
void start_detached(Client client, F task) {
  auto executor = client.runtime()->executor();
  auto start = [executor, task = std::move(task), client = std::move(client)]() mutable {
    boost::asio::co_spawn(
        executor,
        [task = std::move(task), client = std::move(client)]() mutable -> boost::asio::awaitable<void> {
          co_await task(std::move(client));
        },
        [](std::exception_ptr error) {
          if (error) task_failed(error);
        });
  };
  boost::asio::post(executor, std::move(start));
}

}  // namespace detail

// Starts `task(Client)` detached, never inside the caller's turn; false, and nothing runs,
// when the last Client is gone.
template <class F>
bool spawn_task(const Actor& actor, F task) {
  auto shared = actor.client().lock();
  if (!shared) return false;
  detail::start_detached(Client(std::move(shared)), std::move(task));
  return true;
}

// The same from a task that holds a Client already.
template <class F>
void spawn_task(const Client& owner, F task) {
  detail::start_detached(owner, std::move(task));
}

}  // namespace tivak::core
