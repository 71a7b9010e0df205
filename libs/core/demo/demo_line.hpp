#pragma once

// The simulated line of demo mode: answers the line requests the actor makes as the service
// would, at once and on the actor's task, and turns a send or a reaction into the event the
// service would send back, applied through the ordinary event path. It emits nothing on its
// own.

#include <string_view>

#include "base/json.hpp"
#include "core/line/machine/call_outcome.hpp"

namespace tivak::core {

class Actor;
struct State;

namespace demo {

class DemoState;

// The reply holds only the answer value (or none); the request, events included, is handled
// to the end before it returns. Wrong or missing arguments give the empty answers, never a
// failure.
line::CallOutcome handle_line_request(Actor& actor, State& state, DemoState& demo,
                                      std::string_view name, const base::json::Value& args);

}  // namespace demo
}  // namespace tivak::core
