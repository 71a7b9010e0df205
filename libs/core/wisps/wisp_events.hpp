#pragma once

// The line's wisp events applied to the client state: asides, tally counts, withdrawn forms,
// live cards and stale command lists. Each runs on the actor with the state write-locked and
// queues "messages" (with the channel) and "wisps" changes as it goes.

#include <cstdint>
#include <optional>
#include <string>

#include "core/line/records/wisp_events.hpp"

namespace tivak::core {

struct State;

// What the dispatcher hands the aside applier besides the state and the record.
struct WispEventContext {
  std::optional<std::string> media_base;  // the media address of the last ready; none unknown
  std::int64_t now_ms = 0;                // the actor's wall clock
};

// Puts a wisp's aside into its channel (card and form as JSON), ties it to the run it
// answers and opens its form sheet when it answers a run this client started.
void apply_aside(State& state, const WispEventContext& context, const line::Aside& aside);
// Writes new tally counts into the card of a message or of a thread reply.
void apply_card_counts(State& state, const line::CardCounts& counts);
// Takes a form message away, or forgets the form state kept for it.
void apply_form_gone(State& state, const line::FormGone& gone);
// Replaces or patches the card of a message or of a thread reply.
void apply_card_live(State& state, const line::CardLive& live);
// Marks the server's slash-command list as stale; queues no change.
void apply_commands(State& state, const line::Commands& commands);

}  // namespace tivak::core
