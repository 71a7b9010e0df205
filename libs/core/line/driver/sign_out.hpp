#pragma once

// Signing out without restarting the core. The user, the line reporting the session over and
// the REST client refusing the session all run the same steps; the first of them to claim the
// session epoch signs out, the others find it claimed and stop.

#include <cstdint>

#include <boost/asio/awaitable.hpp>

namespace tivak::core {

class Actor;
class Client;
struct State;

// On the actor: true for exactly one caller per epoch, and only while signed in.
bool claim_sign_out(State& state, std::uint64_t epoch);
boost::asio::awaitable<bool> claim_sign_out(const Client& client, std::uint64_t epoch);

// The user's sign-out; also tells the service (in the background, not awaited).
boost::asio::awaitable<void> sign_out(const Client& client);
// The line said the session is over; `epoch` is the session epoch when it said so.
boost::asio::awaitable<void> sign_out_session_over(Client client, std::uint64_t epoch);
// The REST client reported a change of the sign-in: signs out when that ended the session.
boost::asio::awaitable<void> sign_out_refused(Client client);
// The steps after a claim: the API client forgets the session, then the actor resets.
boost::asio::awaitable<void> finish_sign_out(const Client& client);

// Starts the session-over sign-out as a task; nothing when no client is left.
void start_sign_out_session_over(Actor& actor, std::uint64_t epoch);

// On the actor: the line stops, its requests fail with `kStopped`, its connections close, its
// timers go and the machine starts over; the watched cells read 0 again.
void reset_line(Actor& actor, State& state);
// A fresh state that keeps the settings, the DM categories, the masked name, the staged clips
// with the clip folder and games, the window's focus and visibility, the nearest region and
// the prompts; the session epoch moves on by one. Records the ten changes of a sign-out.
void reset_state_for_sign_out(State& state);

}  // namespace tivak::core
