#include "core/line/driver/line_hooks.hpp"

namespace tivak::core::line {

// The boot's first-connect, boot and catch-up tasks are started here once they exist.
void start_first_connect(Actor&) {}
void start_boot_task(Actor&, ResumeOutcome) {}
void start_catch_up(Actor&) {}

}  // namespace tivak::core::line
