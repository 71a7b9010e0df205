// Who types where, and read marks the user set on another device.

#include <algorithm>

#include "core/apply/appliers.hpp"
#include "core/apply/apply_common.hpp"

namespace tivak::core {
namespace {

// A user stays listed as typing this long after the last typing event.
constexpr std::int64_t kTypingMs = 8000;

}  // namespace

void apply_typing(EventContext& ctx, const line::Typing& typing) {
  State& state = ctx.state;
  const std::string channel = text_of(typing.channel);
  const std::string user = text_of(typing.user);
  if (is_own(state, user) || is_removed(state, channel)) return;

  state.typing.typers[channel].insert_or_assign(user, ctx.now + kTypingMs);
  state.record(Change::about(ChangeKind::typing, channel));

  // A typer the server's member list lacks is loaded, so the typing line can name them.
  const auto server = state.channels.server_map.find(channel);
  if (server == state.channels.server_map.end()) return;
  if (!state.members.get(server->second, user)) ctx.push(LoadMember{server->second, user});
}

void apply_read(State& state, const line::Read& read) {
  const std::string channel = text_of(read.channel);
  auto& held = state.unread.read_up_to[channel];
  held = std::max(held, read.at);
  if (state.unread.remove(channel)) state.record(ChangeKind::unread);
}

}  // namespace tivak::core
