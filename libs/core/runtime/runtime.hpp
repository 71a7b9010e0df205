#pragma once

// The core's asynchronous runtime: an Asio io_context run by two worker threads, built and kept
// alive by the core thread "tivak-core", which hands it over and then parks for good. A caller
// that already runs inside a runtime (the headless session drives its script on one) uses that
// runtime instead and starts no thread.

#include <memory>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/io_context.hpp>

namespace tivak::core::runtime {

class Runtime {
 public:
  enum class Kind { current_thread, multi_thread };

  Runtime(Kind kind, std::shared_ptr<boost::asio::io_context> context)
      : kind_(kind), context_(std::move(context)) {}

  Kind kind() const { return kind_; }
  boost::asio::io_context& context() const { return *context_; }
  boost::asio::any_io_executor executor() const { return context_->get_executor(); }

 private:
  Kind kind_;
  std::shared_ptr<boost::asio::io_context> context_;
};

using RuntimeHandle = std::shared_ptr<const Runtime>;

// The runtime the calling thread runs inside, if any.
RuntimeHandle current_runtime();

// Marks the calling thread as running inside `runtime` while the guard lives. The headless
// session holds one on the thread that runs its io_context.
class EnterRuntime {
 public:
  explicit EnterRuntime(RuntimeHandle runtime);
  ~EnterRuntime();
  EnterRuntime(const EnterRuntime&) = delete;
  EnterRuntime& operator=(const EnterRuntime&) = delete;

 private:
  RuntimeHandle previous_;
};

// The runtime for the core: the caller's when it runs inside one, else a new core thread's.
// Stops the program with "the core thread: {}" or "the core runtime: {}" when that fails.
RuntimeHandle start_thread();

}  // namespace tivak::core::runtime
