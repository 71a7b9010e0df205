#pragma once

// Requests on the line, written by the actor: fire and forget, with a reply to a waiting
// caller, or with a continuation run on the actor; the one-way typing notice; the line's
// start, nudges and full reconnects; the token refresh that a refused token asks for.
//
// A request needs the line up: otherwise it is answered at once with the local failure
// `kNotUp` and nothing is queued. A request written on a line that goes before its answer is
// answered with `kLostLine`; one given up by a sign-out with `kStopped`.

#include <cstdint>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "base/json.hpp"
#include "core/line/driver/pending_call.hpp"
#include "core/line/machine/line_status.hpp"

namespace tivak::core {
class Client;
}

namespace tivak::core::line {

// The answer, or its failure, is dropped.
void send_line_request(Actor& actor, State& state, std::string call, base::json::Value arguments);
// The outcome goes to `reply`.
void send_line_request_with_reply(Actor& actor, State& state, std::string call,
                                  base::json::Value arguments, CommandReplySender reply);
// `next` runs on the actor with the outcome: at once when the line is not up.
void line_request_then(Actor& actor, State& state, std::string call, base::json::Value arguments,
                       LineContinuation next);

// The one-way "typing" notice on the live line; dropped when the line is not up.
void send_typing(Actor& actor, State& state, base::json::Value fields);

// Starts the line once after sign-in; later calls, and a line stopped for good, do nothing.
void start_line(Actor& actor, State& state);
// The network changed or came back: end a silent line, cut short waits and stalled attempts.
void nudge_line(Actor& actor, State& state);
// Asks every open connection to close (code 4000); each is forgotten when it reports closed.
void close_all_connections(Actor& actor);
// A full reconnect: every connection closed, then the nudge.
void reconnect_now(Actor& actor, State& state);

// Starts the token refresh task for the current session.
void start_token_refresh(Actor& actor);
// The refresh through the REST client; its outcome goes back to the actor.
boost::asio::awaitable<void> token_refresh_task(Client client, std::uint64_t refresh_number);
// The refresh's report; one for an earlier session is dropped.
void on_token_refreshed(Actor& actor, State& state, std::uint64_t refresh_number,
                        RefreshOutcome outcome);

}  // namespace tivak::core::line
