#include "core/actor/timer_work.hpp"

#include <algorithm>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "base/log/logger.hpp"
#include "base/uuid.hpp"
#include "core/actor/actor.hpp"
#include "core/actor/spawn.hpp"
#include "core/api_rest/api_rest.hpp"
#include "core/apply/channel_moves.hpp"
#include "core/client.hpp"
#include "core/line/driver/line_requests.hpp"
#include "core/line/driver/read_view.hpp"
#include "core/members_fetch/member_fetch.hpp"
#include "core/presence/activity.hpp"
#include "core/presence/own_presence.hpp"
#include "core/state/state.hpp"
#include "core/wisps/wisp_runs.hpp"

namespace tivak::core {
namespace {

using Kind = TimerKey::Kind;

std::optional<std::string> channel_name(const std::vector<ChannelRecord>* channels,
                                        std::string_view channel_id) {
  if (!channels) return std::nullopt;
  for (const auto& channel : *channels) {
    if (channel.id == channel_id) return channel.name;
  }
  return std::nullopt;
}

std::optional<std::string> uuid_text(std::string_view text) {
  const auto id = base::Uuid::parse(text);
  if (!id) return std::nullopt;
  return id->to_string();
}

void start_member_fetch(Actor& actor, State& state, const std::string& server) {
  std::vector<std::string> ids;
  auto& pending = state.session.pending_members;
  if (const auto found = pending.find(server); found != pending.end()) {
    ids.assign(found->second.begin(), found->second.end());
    pending.erase(found);
  }
  spawn_task(actor, [server, ids = std::move(ids)](Client client) mutable {
    return member_fetch_task(std::move(client), std::move(server), std::move(ids));
  });
}

void presence_tick(Actor& actor, State& state, std::int64_t now_ms) {
  send_own_presence(actor, state, true, now_ms);
  spawn_task(actor, [](Client client) -> boost::asio::awaitable<void> {
    co_await refresh_activity(client);
  });
  actor.timers().set(TimerKey::of(Kind::presence_tick), now_ms + kPresenceTickMs);
}

void sweep_wisps(Actor& actor, State& state, std::int64_t now_ms) {
  if (expire_runs(state.wisp_runs, now_ms)) state.record(ChangeKind::wisps);
  if (runs_waiting(state.wisp_runs)) {
    actor.timers().set(TimerKey::of(Kind::wisp_sweep), now_ms + kWispSweepMs);
  }
}

}  // namespace

void run_timer_work(Actor& actor, State& state, const TimerKey& key, std::int64_t now_ms) {
  switch (key.kind) {
    case Kind::line:
      return;  // the line driver's
    case Kind::view_hidden:
      line::on_view_hidden(actor, state, now_ms);
      return;
    case Kind::read_mark:
      send_read_mark(actor, state, key.id, now_ms);
      return;
    case Kind::server_toasts:
      fold_server_toasts(state, key.id);
      return;
    case Kind::member_fetch:
      start_member_fetch(actor, state, key.id);
      return;
    case Kind::typing_sweep:
      if (sweep_typing(state, now_ms)) {
        actor.timers().set(TimerKey::of(Kind::typing_sweep), now_ms + kTypingSweepMs);
      }
      return;
    case Kind::invite_sweep:
      if (sweep_invitations(state, now_ms)) {
        actor.timers().set(TimerKey::of(Kind::invite_sweep), now_ms + kInviteSweepMs);
      }
      return;
    case Kind::presence_tick:
      presence_tick(actor, state, now_ms);
      return;
    case Kind::wisp_sweep:
      sweep_wisps(actor, state, now_ms);
      return;
    case Kind::ring_end:
      end_ring(actor, state);
      return;
  }
}

void send_read_mark(Actor& actor, State& state, const std::string& channel, std::int64_t now_ms) {
  // The timer may have been set again meanwhile: this send takes the mark it was for.
  actor.timers().remove(TimerKey::about(Kind::read_mark, channel));
  line::send_waiting_read_mark(actor, state, channel, now_ms);
}

void fold_server_toasts(State& state, std::string_view server_id) {
  auto& pending = state.session.pending_unread_toasts;
  const auto found = pending.find(server_id);
  if (found == pending.end()) return;
  std::vector<PendingUnreadToast> taken = std::move(found->second);
  pending.erase(found);
  std::vector<PendingUnreadToast> kept;
  for (auto& toast : taken) {
    const auto count = state.unread.counts.find(toast.channel);
    if (count != state.unread.counts.end() && count->second > 0) kept.push_back(std::move(toast));
  }
  if (kept.empty()) return;

  const ServerRecord* server = nullptr;
  for (const auto& candidate : state.servers.list) {
    if (candidate.id == server_id) {
      server = &candidate;
      break;
    }
  }

  std::optional<std::string> icon;
  if (server && server->icon_url) {
    icon = server->icon_url;
  } else if (const auto& author = kept.front().author_id) {
    if (const KnownPerson* person = state.profiles.find(*author)) icon = person->avatar_url;
  }

  const std::vector<ChannelRecord>* channels = nullptr;
  if (const auto list = state.channels.by_server.find(server_id);
      list != state.channels.by_server.end()) {
    channels = &list->second;
  } else if (state.nav.active_server_id == server_id) {
    channels = &state.channels.open;
  }
  const auto title = [&](const PendingUnreadToast& toast) -> std::optional<std::string> {
    if (toast.channel_name) return toast.channel_name;
    if (auto name = channel_name(channels, toast.channel)) return name;
    if (server) return server->name;
    return std::nullopt;
  };

  ToastChange toast;
  toast.server = std::string(server_id);
  toast.channel = kept.front().channel;
  toast.icon = std::move(icon);
  if (kept.size() == 1) {
    PendingUnreadToast& only = kept.front();
    toast.kind = kToastServerMessage;
    toast.author = std::move(only.author_name);
    toast.text = std::move(only.text);
    toast.tag = only.said;
    if (auto name = title(only)) toast.names.push_back(std::move(*name));
  } else {
    toast.kind = kToastFoldedMarks;
    toast.author = kept.front().author_name;
    for (std::size_t i = 0; i < 2; ++i) {
      if (auto name = title(kept[i])) toast.names.push_back(std::move(*name));
    }
    toast.count = static_cast<std::uint32_t>(kept.size() - 2);
  }
  state.record(Change::toast(std::move(toast)));
}

bool sweep_typing(State& state, std::int64_t now_ms) {
  auto& typers = state.typing.typers;
  std::vector<std::string> touched;
  for (auto channel = typers.begin(); channel != typers.end();) {
    const auto gone =
        std::erase_if(channel->second, [&](const auto& typer) { return typer.second <= now_ms; });
    if (gone > 0) touched.push_back(channel->first);
    channel = channel->second.empty() ? typers.erase(channel) : std::next(channel);
  }
  for (auto& channel : touched)
    state.record(Change::about(ChangeKind::typing, std::move(channel)));
  return !typers.empty();
}

bool sweep_invitations(State& state, std::int64_t now_ms) {
  auto& invites = state.voice_roster.invites;
  bool removed = false;
  for (auto channel = invites.begin(); channel != invites.end();) {
    removed |= std::erase_if(channel->second, [&](const VoiceChannelInvitee& invitation) {
                 return invitation.expires_at_ms <= now_ms;
               }) > 0;
    channel = channel->second.empty() ? invites.erase(channel) : std::next(channel);
  }
  if (removed) state.record(ChangeKind::voice_roster);
  return !invites.empty();
}

void end_ring(Actor& actor, State& state) {
  if (!state.app.ring) return;
  const Ring ring = *state.app.ring;
  state.app.ring_timed_out = true;
  state.record(ChangeKind::app);

  if (ring.role == Ring::Role::sender) {
    const auto channel = uuid_text(ring.channel_id);
    if (!channel) return;
    std::vector<std::string> invitees;
    if (const auto list = state.voice_roster.invites.find(ring.channel_id);
        list != state.voice_roster.invites.end()) {
      for (const auto& invitation : list->second) {
        if (auto user = uuid_text(invitation.invitee_id)) invitees.push_back(std::move(*user));
      }
    }
    for (auto& user : invitees) {
      base::json::Value args = base::json::Value::object();
      args["user"] = std::move(user);
      args["channel"] = *channel;
      line::send_line_request(actor, state, "invite.cancel", std::move(args));
    }
    return;
  }

  const auto& offered = state.app.pending_voice_invite;
  if (!offered || offered->channel_id != ring.channel_id) return;
  state.app.pending_voice_invite.reset();
  actor.line().view.held.erase(ring.channel_id);
  if (const auto channel = uuid_text(ring.channel_id)) {
    base::json::Value args = base::json::Value::object();
    args["channel"] = *channel;
    line::send_line_request(actor, state, "invite.missed", std::move(args));
  }
}

void follow_active_channel(Actor& actor, State& state, std::optional<std::string> previous,
                           std::int64_t now_ms) {
  move_channel(actor, state, std::move(previous), state.nav.active_channel_id, now_ms);
}

boost::asio::awaitable<void> afk_move_task(Client client) {
  auto asking = client.rest().voice_afk();
  const auto moved = co_await std::move(asking);
  if (!moved) {
    base::log::debug("tivak_core::actor", "the AFK move was not asked: {}",
                     api_error_debug(moved.error()));
  }
}

std::string api_error_debug(const api::ApiError& error) {
  const auto text = [](const std::optional<std::string>& value) {
    return value ? fmt::format("Some({:?})", *value) : std::string("None");
  };
  return std::visit(
      [&](const auto& kind) -> std::string {
        using K = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<K, api::ApiError::Status>) {
          const std::string over =
              kind.over
                  ? fmt::format("Some(Over {{ kind: {:?}, resets: {} }})", kind.over->kind,
                                kind.over->resets ? fmt::format("Some({})", *kind.over->resets)
                                                  : std::string("None"))
                  : std::string("None");
          return fmt::format("Status {{ status: {}, call: {}, request: {:?}, over: {} }}",
                             kind.status, text(kind.call), kind.request, over);
        } else if constexpr (std::is_same_v<K, api::ApiError::Offline>) {
          return "Offline";
        } else if constexpr (std::is_same_v<K, api::ApiError::Unreached>) {
          return fmt::format("Unreached {{ call: {:?} }}", kind.call);
        } else if constexpr (std::is_same_v<K, api::ApiError::SignedOut>) {
          return "SignedOut";
        } else if constexpr (std::is_same_v<K, api::ApiError::Decode>) {
          return fmt::format("Decode({:?})", kind.text);
        } else {
          return "Unsupported";
        }
      },
      error.kind);
}

}  // namespace tivak::core
