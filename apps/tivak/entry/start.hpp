#pragma once

#include <string_view>

namespace tivak::app {

// The executable's body: crash handlers, installer mode, the command line, logging, then the
// chosen mode. Ends the process with the mode's exit code; never returns.
[[noreturn]] void run(int argc, char** argv, std::string_view version);

// Whether the executable's file name makes it the installer ("tivaksetup..." in any case).
bool installer_name(std::string_view file_name);

}  // namespace tivak::app
