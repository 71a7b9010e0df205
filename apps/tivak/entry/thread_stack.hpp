#pragma once

#include <cstddef>

namespace tivak::app {

// Threads get 2 MiB of stack unless TIVAK_MIN_STACK holds a decimal byte count.
inline constexpr std::size_t kDefaultThreadStack = 2 * 1024 * 1024;
inline constexpr const char* kThreadStackEnv = "TIVAK_MIN_STACK";

// The stack size for a value of the variable (null: unset).
std::size_t thread_stack_size(const char* value);

// Makes that size the default of every thread started after this call; called at start,
// before any thread. False when the system refused it.
bool apply_thread_stack_size();

}  // namespace tivak::app
