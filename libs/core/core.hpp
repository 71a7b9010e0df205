#pragma once

// Starting the core: its runtime, the state, the actor and its watchdog; a Client comes back
// before any network work.

#include <filesystem>
#include <memory>
#include <optional>

#include "core/client.hpp"

namespace tivak::core {

struct LaunchOptions {
  std::optional<std::filesystem::path> crash_folder;  // where a panicking actor leaves its report
  std::shared_ptr<const ActorClocks> clocks;           // the system's when absent
};

// The second half of the start: the shared record, the actor on a strand of the runtime, and
// the watchdog that turns a failing actor into a crash report and the end of the process.
Client launch(runtime::RuntimeHandle runtime, State state, LaunchOptions options);

}  // namespace tivak::core
