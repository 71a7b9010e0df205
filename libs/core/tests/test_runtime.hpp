#pragma once

// A two-thread core runtime for one test, and a way to run a coroutine on it to the end.

#include <exception>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "core/runtime/runtime.hpp"

namespace tivak::core::testing {

class TestRuntime {
 public:
  TestRuntime()
      : context_(std::make_shared<boost::asio::io_context>(2)),
        work_(context_->get_executor()),
        handle_(std::make_shared<const runtime::Runtime>(runtime::Runtime::Kind::multi_thread,
                                                         context_)) {
    for (int i = 0; i < 2; ++i)
      threads_.emplace_back([this] { context_->run(); });
  }
  ~TestRuntime() {
    work_.reset();
    context_->stop();
    for (auto& thread : threads_)
      thread.join();
  }
  const runtime::RuntimeHandle& handle() const { return handle_; }

  template <class F>
  auto block_on(F f) {
    using R = typename decltype(f())::value_type;
    std::promise<R> done;
    boost::asio::co_spawn(*context_, std::move(f), [&](std::exception_ptr e, auto... value) {
      if (e) {
        done.set_exception(e);
      } else {
        done.set_value(value...);
      }
    });
    return done.get_future().get();
  }

 private:
  std::shared_ptr<boost::asio::io_context> context_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  runtime::RuntimeHandle handle_;
  std::vector<std::thread> threads_;
};

}  // namespace tivak::core::testing
