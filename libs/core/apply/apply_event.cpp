#include "core/apply/apply_event.hpp"

#include "core/actor/actor.hpp"

namespace tivak::core {

void apply_line_event(Actor&, State&, line::Event) {
  // Each event kind gets its applier with the state it changes.
}

}  // namespace tivak::core
