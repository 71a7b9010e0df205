#pragma once

// Marking a channel read: the local unread mark, the inbox notifications pointing at it, and
// the service (the line's read request, and the notifications-read post).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

namespace tivak::core {

class Actor;
class Client;
struct Inbox;
struct State;

// On the actor: drops the unread mark, reads the channel's notifications, sends the read.
void mark_read(Actor& actor, State& state, std::string_view channel);

// On the actor: reads the channel's unread notifications locally and posts their ids.
void read_channel_inbox(Actor& actor, State& state, std::string_view channel);

// Stamps the channel's unread notifications read at `now_ms`; answers their ids in list order.
std::vector<std::string> stamp_read(Inbox& inbox, std::string_view channel, std::int64_t now_ms);

// Starts the post of the ids as a task of its own; dropped when no client is left.
void post_notifications_read(const Actor& actor, std::vector<std::string> ids);

// The post itself; its failure is its own and is dropped.
boost::asio::awaitable<void> post_notifications_read_task(const Client& client,
                                                          std::vector<std::string> ids);

}  // namespace tivak::core
