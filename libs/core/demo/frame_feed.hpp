#pragma once

// Demo frames into the client state through the ordinary event path: the seed's frames
// before the actor runs (at the demo clock, follow-up work dropped), and the simulated line's
// frames on the actor (at the current time).

#include "base/json.hpp"
#include "core/line/driver/view_tracker.hpp"

namespace tivak::core {

class Actor;
struct State;

namespace demo {

// Feeds a frame the simulated line built into the actor's event handling, as the line driver
// does for a frame from the service: an event is applied at once, anything else is dropped,
// and so is a value that is no frame.
void apply_line_frame(Actor& actor, State& state, base::json::Value frame);

namespace seed {

// Applies the seed's frames while the demo world is assembled, before any actor exists: the
// appliers see the demo media base and the demo clock, and the follow-up work they ask for
// is dropped.
class FrameApplier {
 public:
  FrameApplier();

  // A frame that does not read stops the program: the frames are the demo's own data.
  void apply(State& state, const base::json::Value& frame);

 private:
  line::ViewTracker view_;
};

}  // namespace seed
}  // namespace demo
}  // namespace tivak::core
