#include "core/operations/open_dm.hpp"

#include <cstdint>
#include <utility>

#include "core/actor/actor.hpp"
#include "core/apply/channel_moves.hpp"
#include "core/client.hpp"
#include "core/operations/history.hpp"
#include "core/operations/read_marks.hpp"
#include "core/state/message_tail.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

enum class Opened : std::uint8_t { load = 0, refresh = 1, already = 2 };

// The other member's display name, when the conversation, its other member and a name for
// them are all known.
std::optional<std::string> recipient_name(const State& state, const std::string& channel) {
  for (const auto& dm : state.conversations.list) {
    if (dm.channel_id != channel) continue;
    if (!dm.other_user_id) return std::nullopt;
    const KnownPerson* person = state.profiles.find(*dm.other_user_id);
    return person ? person->nickname : std::nullopt;
  }
  return std::nullopt;
}

Opened open_step(Actor& actor, State& state, const std::string& channel) {
  read_channel_inbox(actor, state, channel);
  auto& nav = state.nav;
  if (nav.active_channel_id && *nav.active_channel_id == channel) {
    const auto unread = state.unread.counts.find(channel);
    if (unread != state.unread.counts.end() && unread->second != 0)
      mark_read(actor, state, channel);
    return Opened::already;
  }
  const bool cached = in_both(state.messages, channel);
  std::optional<std::string> left = std::exchange(nav.active_channel_id, std::nullopt);
  state.messages.replying_to.reset();
  state.messages.flash.reset();
  state.messages.jump_flag = !cached;
  state.messages.loading = !cached;
  nav.active_server_id.reset();
  nav.active_channel_id = channel;
  nav.pending_dm.reset();
  nav.active_dm_recipient = recipient_name(state, channel);
  state.channels.open.clear();
  state.members.open.clear();
  state.record(ChangeKind::nav);
  move_channel(actor, state, std::move(left), channel, actor.clocks().wall_ms());
  if (cached) mark_read(actor, state, channel);
  return cached ? Opened::refresh : Opened::load;
}

}  // namespace

boost::asio::awaitable<void> open_dm(const Client& client, std::string channel) {
  auto step = [channel](Actor& actor, State& state) { return open_step(actor, state, channel); };
  auto open = client.request(std::move(step));
  const Opened opened = co_await std::move(open);
  if (opened == Opened::load) {
    auto load = load_history_then_read(client, std::move(channel));
    co_await std::move(load);
  } else if (opened == Opened::refresh) {
    auto refresh = refresh_history(client, std::move(channel));
    co_await std::move(refresh);
  }
}

}  // namespace tivak::core
