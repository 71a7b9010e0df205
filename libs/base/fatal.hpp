#pragma once

#include <string_view>

namespace tivak::base {

// The program's one way to stop on a broken invariant. The message goes to the process's crash
// hook (the executable installs one at start that writes the crash log), then to standard
// error, and the process aborts.
[[noreturn]] void fatal(std::string_view message);

// The crash hook: set once at start, before other threads exist.
using FatalHook = void (*)(std::string_view message);
void set_fatal_hook(FatalHook hook);

}  // namespace tivak::base
