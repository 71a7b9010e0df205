#pragma once

// A server's channels replaced by a fetched list, and one channel taken out of every structure
// that can hold it. The fetch and the line run side by side, so the replacement weighs each
// difference against when channels were announced or removed on the line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/api_rest/channel_record.hpp"

namespace tivak::core {

struct Inbox;
struct State;

// The ids of the server's channels the state knows (index, server list, open list), each
// once, sorted by their bytes.
std::vector<std::string> channel_ids_of_server(const State& state, std::string_view server);

// Forgets the channel's removal mark when it is not later than `at_ms`.
void forget_removal_older(State& state, std::string_view channel, std::int64_t at_ms);

// Removes the entries with these ids; true when any went.
bool remove_inbox_ids(Inbox& inbox, const std::vector<std::string>& ids);

// Takes the channel out of every structure and marks it removed at `now_ms`. Answers the
// server to reopen when the channel was open in the active server.
std::optional<std::string> drop_channel(State& state, std::string_view server,
                                        std::string_view channel, std::int64_t now_ms);

struct ReplacedChannels {
  std::vector<ChannelRecord> kept;
  std::vector<std::optional<std::string>> places;  // servers to reopen
};

// Replaces the server's channels by a list whose fetch began at `started_ms`: channels the list
// lacks go unless the line announced them after the fetch began; channels the line removed
// after the fetch began stay out.
ReplacedChannels replace_server_channels(State& state, const std::string& server,
                                         std::vector<ChannelRecord> fetched,
                                         std::int64_t started_ms, std::int64_t now_ms);

}  // namespace tivak::core
