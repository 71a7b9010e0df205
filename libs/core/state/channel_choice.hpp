#pragma once

// Which text channel a server opens on, looking channels up, and the navigation memory kept
// in the settings (the last text channel per server, the folded sections of the channel list).

#include <optional>
#include <string>
#include <string_view>

#include "core/api_rest/channel_record.hpp"
#include "core/state/server_members.hpp"

namespace tivak::core {

struct State;

// The channel with the id: in its server's list when the index knows its server, else in the
// active server's list; none when neither holds it.
const ChannelRecord* channel_by_id(const State& state, std::string_view channel_id);

// The text channel to open in the server: the hint, the remembered channel, the first of the
// layout, the first of the list, each only when it is a text channel the user may see.
std::optional<std::string> choose_text_channel(const State& state, std::string_view server,
                                               std::optional<std::string_view> hint);

// The open member list becomes the server's loaded members (empty when none are loaded).
void switch_members_to(ServerMembers& members, std::string_view server);

// Remembers the server's text channel in the settings (marking them changed) when it is one.
void remember_text_channel(State& state, std::string_view server, std::string_view channel);

// Drops folded sections that no stored layout holds any more; records "settings" when any went.
void prune_collapsed_sections(State& state);

}  // namespace tivak::core
