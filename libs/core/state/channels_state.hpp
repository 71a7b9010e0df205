#pragma once

// The channels the client knows, the server of each, the servers' layouts and the last
// channel opened per server.

#include <string>
#include <vector>

#include "core/api_rest/channel_record.hpp"
#include "core/records/layout_node.hpp"
#include "core/state/ordered_text_map.hpp"
#include "core/state/text_sets.hpp"

namespace tivak::core {

struct ChannelsState {
  std::vector<ChannelRecord> open;               // the channels of the open server
  TextHashMap<ChannelRecord> cache;              // channel id -> channel
  TextHashMap<std::vector<ChannelRecord>> by_server;  // server id -> its channels, in order
  TextHashMap<std::string> server_map;           // channel id -> server id
  TextHashMap<std::vector<LayoutNode>> layouts;  // server id -> its layout
  TextHashMap<std::string> last_by_server;       // server id -> channel last opened there
  StampMap gone_at;                              // channels that left the state, with when
  StampMap learned_at;                           // when a channel was last learned from the line
};

}  // namespace tivak::core
