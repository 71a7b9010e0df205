#pragma once

// The user's own presence and activity as the line is told them: the presence worked out
// from the switches and the idle time, sent when it changed (or when forced) and recorded once
// the service acknowledged it; the activity sent when it is set or cleared.

#include <cstdint>

#include <boost/asio/awaitable.hpp>

#include "core/line/machine/call_outcome.hpp"
#include "core/runtime/channel.hpp"
#include "core/settings/settings.hpp"
#include "core/state/own_presence.hpp"

namespace tivak::core {

class Actor;
class Client;
struct State;

// Five minutes without input, and without speaking when the user has spoken, is away.
inline constexpr std::int64_t kAwayAfterMs = 300000;

// Invisible, else do-not-disturb, else away after five quiet minutes, else online.
PresenceCode own_presence_code(const Settings& settings, const OwnPresence& presence,
                               std::int64_t now_ms);

// On the actor: works the presence out and, when forced or when it differs from what the
// service acknowledged last, shows it on the own person entry and sends it.
void send_own_presence(Actor& actor, State& state, bool force, std::int64_t now_ms);

// On the actor: sends the activity (or its clearing). Unforced, a missing activity the line
// was already told about is not sent again.
void send_own_activity(Actor& actor, State& state, bool force);

// On the actor, on every new line connection: forgets what the service was told, clears the
// stale mark and tells presence and activity again.
void reannounce(Actor& actor, State& state, std::int64_t now_ms);

// Waits for the service's answer to a presence request and records the code once it was
// acknowledged, unless the session has ended meanwhile.
boost::asio::awaitable<void> presence_task(Client client,
                                           runtime::Receiver<line::CallOutcome> answer,
                                           PresenceCode code, std::uint64_t session);

}  // namespace tivak::core
