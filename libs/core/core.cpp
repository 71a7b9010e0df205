#include "core/core.hpp"

#include <exception>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/strand.hpp>

#include "api/api_base.hpp"
#include "base/uuid.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/crash.hpp"
#include "core/settings/paths.hpp"
#include "core/settings/settings_file.hpp"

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

std::string fresh_id() {
  auto id = base::Uuid::random_v4();
  if (!id) base::fatal("the system's random source failed");
  return id->to_string();
}

}  // namespace

Client start(CoreOptions options, std::shared_ptr<ApiRest> rest) {
  auto runtime = runtime::start_thread();
  auto base = api::parse_base(options.api_base);
  if (!base) base::fatal("the client did not start: " + base.error());
  auto data_folder = options.data_folder ? options.data_folder : paths::data_dir_for(*base);

  State state;
  SettingsFile stored = SettingsFile::load(data_folder, *base);
  state.settings = static_cast<Settings&&>(stored);
  state.dm_categories = std::move(stored.dm_categories);
  return launch(std::move(runtime), std::move(rest), std::move(state), std::move(data_folder),
                std::move(stored.gateway), options);
}

Client launch(runtime::RuntimeHandle runtime, std::shared_ptr<ApiRest> rest, State state,
              std::optional<std::filesystem::path> data_folder, std::optional<std::string> gateway,
              const CoreOptions& options) {
  auto cell = std::make_shared<StateCell>();
  cell->state = std::move(state);
  auto subscribers = std::make_shared<ChangeSubscribers>();
  auto channel = runtime::make_channel<ActorRequest>();
  auto requests = std::move(channel.first);
  auto mailbox = std::move(channel.second);

  auto shared = std::make_shared<ClientShared>();
  shared->runtime = runtime;
  shared->first_id = fresh_id();
  shared->second_id = fresh_id();
  shared->data_folder = data_folder;
  shared->state = cell;
  shared->requests = requests;
  shared->subscribers = subscribers;
  shared->rest = rest ? std::move(rest) : std::make_shared<ApiRest>();

  auto clocks = options.clocks ? options.clocks : std::make_shared<const ActorClocks>();
  ActorSetup setup{
      shared->first_id,        std::move(data_folder), std::move(gateway), options.api_base,
      options.line_connection, options.line_jitter,    options.demo_line,  requests};
  if (options.demo_line) {
    // The demo's line is up from the start and its world is loaded.
    shared->line_status.set(static_cast<std::uint8_t>(line::LineStatus::up));
    shared->boot_ready.set(1);
  }
  auto actor = std::make_shared<Actor>(shared, cell, std::move(mailbox), subscribers, clocks,
                                       std::move(setup));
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
