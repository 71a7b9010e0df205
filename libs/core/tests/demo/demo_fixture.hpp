#pragma once

// A demo world for tests: assembled without switches, with its data set behind a DemoState,
// and a way to run a demo operation to its end.

#include <future>
#include <memory>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>

#include "core/demo/demo_rest.hpp"
#include "core/demo/seed.hpp"
#include "env_guard.hpp"

namespace tivak::core::demo::testing {

template <class T>
T run(boost::asio::awaitable<T> operation) {
  boost::asio::io_context io;
  auto done = boost::asio::co_spawn(io, std::move(operation), boost::asio::use_future);
  io.run();
  return done.get();
}

struct DemoWorld {
  EnvGuard env;
  State state;
  std::shared_ptr<DemoState> demo;
  std::shared_ptr<DemoRest> rest;

  DemoWorld() {
    clear_switches(env);
    seed::Assembled world = seed::assemble(State{});
    state = std::move(world.state);
    demo = std::make_shared<DemoState>(std::move(world.seed));
    rest = std::make_shared<DemoRest>(demo, initial_lists());
  }

  template <class F>
  decltype(auto) seed(F&& fn) {
    return demo->with_seed(std::forward<F>(fn));
  }
};

}  // namespace tivak::core::demo::testing
