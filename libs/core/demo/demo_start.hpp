#pragma once

// Starts the client core on the demo world instead of the service: the state starts signed
// in as ana and filled from the demo data set, every REST operation is answered by the demo
// backend and every line request by the simulated line; nothing is read from or written to
// disk and nothing reaches the network.

#include "core/client.hpp"

namespace tivak::core::demo {

// Reports no error: its only failures stop the program, as the ordinary start's do.
Client start_demo();

}  // namespace tivak::core::demo
