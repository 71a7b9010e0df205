#include "core/operations/read_marks.hpp"

#include <utility>

#include "core/actor/actor.hpp"
#include "core/actor/spawn.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/line/driver/read_view.hpp"
#include "core/state/state.hpp"

namespace tivak::core {

void mark_read(Actor& actor, State& state, std::string_view channel) {
  if (state.unread.remove(channel)) state.record(ChangeKind::unread);
  read_channel_inbox(actor, state, channel);
  line::send_read(actor, state, std::string(channel), std::nullopt);
}

void read_channel_inbox(Actor& actor, State& state, std::string_view channel) {
  auto ids = stamp_read(state.inbox, channel, actor.clocks().wall_ms());
  if (ids.empty()) return;
  state.record(ChangeKind::inbox);
  post_notifications_read(actor, std::move(ids));
}

std::vector<std::string> stamp_read(Inbox& inbox, std::string_view channel, std::int64_t now_ms) {
  std::vector<std::string> ids;
  for (auto& notice : inbox.notifications) {
    if (notice.read_at || notice.channel_id() != channel) continue;
    ids.push_back(notice.id);
    notice.read_at = now_ms * 1000;
  }
  return ids;
}

void post_notifications_read(const Actor& actor, std::vector<std::string> ids) {
  spawn_task(actor, [ids = std::move(ids)](Client client) mutable -> boost::asio::awaitable<void> {
    auto task = post_notifications_read_task(client, std::move(ids));
    co_await std::move(task);
  });
}

boost::asio::awaitable<void> post_notifications_read_task(const Client& client,
                                                          std::vector<std::string> ids) {
  auto post = client.rest().mark_notifications_read(std::move(ids));
  (void)co_await std::move(post);  // the local marks stand either way
}

}  // namespace tivak::core
