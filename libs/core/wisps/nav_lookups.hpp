#pragma once

// Resolving what a person typed (an id or a name) to a conversation, a server or a channel of
// the open server, and showing one page of the open server in place of a channel. The
// windowless session and the navigation calls that open places named by texts use them.

#include <optional>
#include <string>
#include <string_view>

#include "core/api_rest/channel_record.hpp"
#include "core/state/nav_state.hpp"

namespace tivak::core {

class Actor;
struct State;

// By id, then by the other member's id, then by the conversation's label ignoring ASCII case.
std::optional<std::string> find_dm(const State& state, std::string_view text);
// By id, then by name ignoring ASCII case; the first in list order wins each pass.
std::optional<std::string> find_server_id(const State& state, std::string_view text);
// The same over the open server's channels.
std::optional<ChannelRecord> find_channel(const State& state, std::string_view text);

// Shows the open server's channels, clips or lurking list in place of its open channel (the
// lurking page only while a room is listened to). Answers the channel that was left (none
// when no channel was open), or nothing at all when nothing changed. Records "nav".
std::optional<std::optional<std::string>> show_server_page(State& state, ServerSection page);
// The same on the actor, which then moves read tracking off the channel left.
void open_server_page(Actor& actor, State& state, ServerSection page);

}  // namespace tivak::core
