#pragma once

// Tasks the actor starts: they run on the core runtime, off the actor, with a Client of their
// own, and reach the state again only through requests. The actor holds its client only weakly,
// so a task is started only while some front end still holds a Client.

#include <exception>
#include <string>
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>

#include "base/fatal.hpp"
#include "core/client.hpp"

namespace tivak::core {

// What ends the process when a detached task throws: the crash path, like a failing actor.
void task_failed(std::exception_ptr error);

// Starts `task(Client)` detached; false, and nothing runs, when the last Client is gone.
template <class F>
bool spawn_task(const Actor& actor, F task) {
  auto shared = actor.client().lock();
  if (!shared) return false;
  auto executor = shared->runtime->executor();
  Client client(std::move(shared));
  boost::asio::co_spawn(
      executor,
      [task = std::move(task), client = std::move(client)]() mutable -> boost::asio::awaitable<void> {
        co_await task(std::move(client));
      },
      [](std::exception_ptr error) {
        if (error) task_failed(error);
      });
  return true;
}

// The same from a task that holds a Client already.
template <class F>
void spawn_task(const Client& owner, F task) {
  auto executor = owner.runtime()->executor();
  Client client = owner;
  boost::asio::co_spawn(
      executor,
      [task = std::move(task), client = std::move(client)]() mutable -> boost::asio::awaitable<void> {
        co_await task(std::move(client));
      },
      [](std::exception_ptr error) {
        if (error) task_failed(error);
      });
}

}  // namespace tivak::core
