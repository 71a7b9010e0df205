#include "core/apply/channel_moves.hpp"

#include <algorithm>
#include <utility>

#include "core/actor/actor.hpp"
#include "core/line/driver/read_view.hpp"

namespace tivak::core {
namespace {

// The newest message of the channel that the service has delivered: local sends still on
// their way (or refused) are not the service's to mark.
std::optional<std::string> last_delivered(const State& state, std::string_view channel) {
  const MessageList* list = state.messages.channel(channel);
  if (!list) return std::nullopt;
  const auto it = std::find_if(list->rbegin(), list->rend(),
                               [](const SharedMessage& m) { return !m->pending && !m->failed; });
  if (it == list->rend()) return std::nullopt;
  return (*it)->id;
}

}  // namespace

std::optional<std::string> leave_place(State& state, HomeSection section) {
  auto& nav = state.nav;
  std::optional<std::string> left = std::exchange(nav.active_channel_id, std::nullopt);
  state.messages.replying_to.reset();
  state.messages.flash.reset();
  nav.active_server_id.reset();
  nav.clip_category.reset();
  nav.active_dm_recipient.reset();
  nav.pending_dm.reset();
  nav.home_section = section;
  nav.server_section = ServerSection::channels;
  state.channels.open.clear();
  state.members.open.clear();
  state.record(ChangeKind::nav);
  return left;
}

void move_channel(Actor& actor, State& state, std::optional<std::string> left,
                  std::optional<std::string> next, std::int64_t now) {
  if (left) {
    auto& line = actor.line();
    line.pending_read_marks.erase(*left);
    actor.timers().remove(TimerKey::about(TimerKey::Kind::read_mark, *left));
    auto up_to = last_delivered(state, *left);
    line::send_read(actor, state, std::move(*left), std::move(up_to));
  }
  line::set_viewed_channel(actor, state, std::move(next), now);
}

}  // namespace tivak::core
