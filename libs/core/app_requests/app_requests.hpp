#pragma once

// Small requests of the front ends that need no answer: whether the app's window is the
// active one, and the direct conversation a front end waits to open.

#include <cstdint>
#include <string>

namespace tivak::core {

class Actor;
class Client;
struct State;

// On the actor: keeps the flag. A window that stops being active sends at once every read
// mark that waits for its timer.
void set_window_active(Actor& actor, State& state, bool active, std::int64_t now_ms);
// Queues `set_window_active` without waiting; a gone actor drops it.
void send_window_active(const Client& client, bool active);

// On the actor: the user's conversation is what the front end waits to open (replacing an
// earlier wait); a known conversation with no messages held gets an empty list to show.
void set_dm_target(State& state, std::string user_id, std::uint64_t request);
// On the actor: ends the wait of that request; a newer one stays.
void clear_dm_target(State& state, std::uint64_t request);

}  // namespace tivak::core
