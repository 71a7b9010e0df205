#pragma once

// Starting the core: its runtime, the state, the actor and its watchdog; a Client comes back
// before any network work.

#include <filesystem>
#include <memory>
#include <optional>

#include "core/client.hpp"

namespace tivak::core {

struct CoreOptions {
  std::string api_base;  // as the user gave it
  std::string version;
  std::optional<std::filesystem::path> data_folder;   // the API base's own folder when absent
  std::optional<std::filesystem::path> crash_folder;  // where a panicking actor leaves its report
  std::shared_ptr<const ActorClocks> clocks;          // the system's when absent
  line::ConnectionSettings line_connection;           // TLS and limits of the line's websocket
  line::Jitter line_jitter;                           // spreads reconnects; random when empty
  line::DemoLineAnswer demo_line;  // demo mode: line requests answered here, nothing connects
};

// Starts the core: its runtime (a core thread unless the caller runs inside one), the API
// base check, the data folder, the settings, the state, then the launch. Stops the program
// with "the client did not start: {}" when the API base is not valid; callers check it first.
Client start(CoreOptions options, std::shared_ptr<ApiRest> rest);

// The second half of the start: the shared record, the actor on a strand of the runtime, and
// the watchdog that turns a failing actor into a crash report and the end of the process.
// The gateway goes to the actor, which saves it with the settings.
Client launch(runtime::RuntimeHandle runtime, std::shared_ptr<ApiRest> rest, State state,
              std::optional<std::filesystem::path> data_folder, std::optional<std::string> gateway,
              const CoreOptions& options);

}  // namespace tivak::core
