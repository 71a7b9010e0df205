#include "core/core.hpp"

#include <exception>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/strand.hpp>

#include "core/crash.hpp"

namespace tivak::core {
namespace {

std::string panic_message(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "panic";
  }
}

}  // namespace

Client launch(runtime::RuntimeHandle runtime, State state, LaunchOptions options) {
  auto cell = std::make_shared<StateCell>();
  cell->state = std::move(state);
  auto subscribers = std::make_shared<ChangeSubscribers>();
  auto [requests, mailbox] = runtime::make_channel<ActorRequest>();

  auto shared = std::make_shared<ClientShared>();
  shared->runtime = runtime;
  shared->state = cell;
  shared->requests = requests;
  shared->subscribers = subscribers;

  auto clocks = options.clocks ? options.clocks : std::make_shared<const ActorClocks>();
  auto actor = std::make_shared<Actor>(shared, cell, std::move(mailbox), subscribers, clocks);
  // The actor keeps one sender of its own so that only the close ends it.
  auto strand = boost::asio::make_strand(runtime->executor());
  boost::asio::co_spawn(
      strand,
      [actor, keep = std::move(requests)]() -> boost::asio::awaitable<void> {
        co_await actor->run();
      },
      [crash_folder = options.crash_folder](std::exception_ptr error) {
        if (!error) return;
        const std::string text = crash::report_text(panic_message(error), std::nullopt, "");
        if (crash_folder) crash::write_pending(*crash_folder, text);
        base::fatal(text);
      });
  return Client(std::move(shared));
}

}  // namespace tivak::core
