#include "core/apply/follow_ups.hpp"

#include <type_traits>
#include <utility>
#include <variant>

#include "core/actor/actor.hpp"
#include "core/actor/spawn.hpp"
#include "core/apply/channel_moves.hpp"
#include "core/config_sync/client_config.hpp"
#include "core/line/driver/read_view.hpp"
#include "core/operations/follow_server.hpp"
#include "core/operations/members.hpp"
#include "core/operations/open_dm.hpp"
#include "core/operations/read_marks.hpp"
#include "core/operations/set_active_server.hpp"
#include "core/operations/voice_steps.hpp"

namespace tivak::core {
namespace {

namespace asio = boost::asio;

// A burst of unread channels of one server folds into one toast this long after the first.
constexpr std::int64_t kUnreadFoldMs = 2000;
// Typers the member list lacks are loaded together when they come this close.
constexpr std::int64_t kMemberBatchMs = 50;

bool knows_channel(const State& state, std::string_view channel) {
  if (state.channels.server_map.contains(channel)) return true;
  const auto& open = state.channels.open;
  if (std::any_of(open.begin(), open.end(),
                  [&](const ChannelRecord& c) { return c.id == channel; }))
    return true;
  const auto& dms = state.conversations.list;
  return std::any_of(dms.begin(), dms.end(),
                     [&](const Conversation& c) { return c.channel_id == channel; });
}

void mark_read(Actor& actor, State& state, MarkRead step, std::int64_t now) {
  if (state.unread.remove(step.channel)) state.record(ChangeKind::unread);
  read_channel_inbox(actor, state, step.channel);
  line::read_after_event(actor, state, std::move(step.channel), std::move(step.message), now);
}

void load_member(Actor& actor, State& state, LoadMember step, std::int64_t now) {
  auto& users = state.session.pending_members[step.server];
  const bool first = users.empty();
  users.insert(std::move(step.user));
  if (first) {
    actor.timers().set(TimerKey::about(TimerKey::Kind::member_fetch, std::move(step.server)),
                       now + kMemberBatchMs);
  }
}

void open_voice_channel(State& state, const std::string& channel) {
  const auto& call = state.voice.active_voice_channel_id;
  if (!call || *call != channel || !knows_channel(state, channel)) return;
  state.nav.active_channel_id = channel;
  state.record(ChangeKind::nav);
}

void apply_config_text(State& state, const std::string& text) {
  const auto value = base::json::parse(text);
  if (!value) return;  // another client's configuration that does not read is not ours to fix
  client_config::read(state, *value);
}

void run_one(Actor& actor, State& state, FollowUp step, std::int64_t now) {
  std::visit(
      [&](auto&& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, MarkRead>) {
          mark_read(actor, state, std::move(s), now);
        } else if constexpr (std::is_same_v<T, ReadNotifications>) {
          post_notifications_read(actor, std::move(s.ids));
        } else if constexpr (std::is_same_v<T, FollowServer>) {
          spawn_task(actor,
                     [server = std::move(s.server), is_new = s.is_new,
                      generation =
                          state.app.session_epoch](Client client) mutable -> asio::awaitable<void> {
                       auto task = follow_server_task(std::move(client), std::move(server), is_new,
                                                      generation);
                       co_await std::move(task);
                     });
        } else if constexpr (std::is_same_v<T, LoadMember>) {
          load_member(actor, state, std::move(s), now);
        } else if constexpr (std::is_same_v<T, ShowMembers>) {
          spawn_task(actor,
                     [server = std::move(s.server),
                      users = std::move(s.users)](Client client) mutable -> asio::awaitable<void> {
                       auto task = show_members(client, std::move(server), std::move(users));
                       co_await std::move(task);
                     });
        } else if constexpr (std::is_same_v<T, ReopenServer>) {
          spawn_task(
              actor,
              [server = std::move(s.server)](Client client) mutable -> asio::awaitable<void> {
                auto task = set_active_server(client, std::move(server), std::nullopt);
                co_await std::move(task);
              });
        } else if constexpr (std::is_same_v<T, LeavePlace>) {
          auto left = leave_place(state, HomeSection::social);
          move_channel(actor, state, std::move(left), state.nav.active_channel_id, now);
        } else if constexpr (std::is_same_v<T, LeaveVoice>) {
          spawn_task(actor, [](Client client) -> asio::awaitable<void> {
            auto task = leave_voice(client);
            co_await std::move(task);
          });
        } else if constexpr (std::is_same_v<T, MoveCall>) {
          spawn_task(
              actor,
              [channel = std::move(s.channel)](Client client) mutable -> asio::awaitable<void> {
                auto task = move_call(client, std::move(channel));
                co_await std::move(task);
              });
        } else if constexpr (std::is_same_v<T, PushSeat>) {
          spawn_task(actor,
                     [seat = std::move(s.seat),
                      id = std::move(s.client)](Client client) mutable -> asio::awaitable<void> {
                       auto task = push_seat(client, std::move(seat), std::move(id));
                       co_await std::move(task);
                     });
        } else if constexpr (std::is_same_v<T, SyncMute>) {
          spawn_task(actor, [](Client client) -> asio::awaitable<void> {
            auto task = set_muted(client, true);
            co_await std::move(task);
          });
        } else if constexpr (std::is_same_v<T, OpenDm>) {
          spawn_task(
              actor,
              [channel = std::move(s.channel)](Client client) mutable -> asio::awaitable<void> {
                auto task = open_dm(client, std::move(channel));
                co_await std::move(task);
              });
        } else if constexpr (std::is_same_v<T, OpenVoiceChannel>) {
          open_voice_channel(state, s.channel);
        } else if constexpr (std::is_same_v<T, FoldUnread>) {
          actor.timers().set(TimerKey::about(TimerKey::Kind::server_toasts, std::move(s.server)),
                             now + kUnreadFoldMs);
        } else {
          static_assert(std::is_same_v<T, ApplyConfig>);
          apply_config_text(state, s.config);
        }
      },
      std::move(step));
}

}  // namespace

void run_follow_ups(Actor& actor, State& state, FollowUps follow_ups, std::int64_t now) {
  for (auto& step : follow_ups)
    run_one(actor, state, std::move(step), now);
}

}  // namespace tivak::core
