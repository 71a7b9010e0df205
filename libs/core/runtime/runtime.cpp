#include "core/runtime/runtime.hpp"

#include <pthread.h>

#include <future>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>

#include "base/fatal.hpp"

namespace tivak::core::runtime {
namespace {

constexpr int kWorkerThreads = 2;

// The runtime each thread runs inside; set by the core's workers and by EnterRuntime.
thread_local RuntimeHandle tls_current;

void name_thread(const char* name) { ::pthread_setname_np(::pthread_self(), name); }

// The body of "tivak-core": builds the runtime, hands it over, parks until the process ends.
[[noreturn]] void core_thread_body(std::promise<RuntimeHandle> hand_over) {
  auto context = std::make_shared<boost::asio::io_context>(kWorkerThreads);
  auto runtime = std::make_shared<const Runtime>(Runtime::Kind::multi_thread, context);
  // Keeps run() from returning when the runtime has no work for a moment.
  auto work = std::make_shared<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>>(
      context->get_executor());
  for (int i = 0; i < kWorkerThreads; ++i) {
    std::thread([runtime, work, i] {
      const std::string name = "tivak-worker-" + std::to_string(i);
      name_thread(name.c_str());
      tls_current = runtime;
      runtime->context().run();
    }).detach();
  }
  hand_over.set_value(runtime);
  while (true) std::this_thread::sleep_for(std::chrono::hours(24 * 365));
}

}  // namespace

RuntimeHandle current_runtime() { return tls_current; }

EnterRuntime::EnterRuntime(RuntimeHandle runtime) : previous_(std::move(tls_current)) {
  tls_current = std::move(runtime);
}

EnterRuntime::~EnterRuntime() { tls_current = std::move(previous_); }

RuntimeHandle start_thread() {
  if (auto current = current_runtime()) return current;
  std::promise<RuntimeHandle> hand_over;
  auto handle = hand_over.get_future();
  try {
    std::thread([promise = std::move(hand_over)]() mutable {
      name_thread("tivak-core");
      core_thread_body(std::move(promise));
    }).detach();
  } catch (const std::system_error& error) {
    base::fatal(std::string("the core thread: ") + error.what());
  }
  try {
    return handle.get();
  } catch (const std::exception& error) {
    base::fatal(std::string("the core runtime: ") + error.what());
  }
}

}  // namespace tivak::core::runtime
