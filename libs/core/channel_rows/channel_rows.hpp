#pragma once

// The rows of the active server's channel list, and whether a channel may be opened. Both read
// the state under the caller's lock and change nothing.

#include <string_view>
#include <vector>

#include "core/records/layout_node.hpp"

namespace tivak::core {

struct State;

// The active server's layout nodes in layout order (sections with their children as they
// are), then one channel row for each channel of the active list that the layout does not
// place. No filtering: callers ask `channel_visible` per row. Empty without an active server.
std::vector<LayoutNode> channel_list(const State& state);

// Whether navigation may open the channel: a channel of no known server, or one without an
// access setting, is visible; any other is visible when the access rule lets the user see it.
bool channel_visible(const State& state, std::string_view channel_id);

}  // namespace tivak::core
