#include "core/actor/timer_work.hpp"

#include "core/actor/actor.hpp"

namespace tivak::core {

void run_timer_work(Actor&, State&, const TimerKey&, std::int64_t) {
  // Each timer kind gets its work with the part of the client that arms it.
}

}  // namespace tivak::core
