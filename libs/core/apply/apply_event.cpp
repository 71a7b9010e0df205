#include "core/apply/apply_event.hpp"

#include <type_traits>
#include <utility>
#include <variant>

#include "core/actor/actor.hpp"
#include "core/apply/appliers.hpp"
#include "core/apply/follow_ups.hpp"
#include "core/wisps/wisp_events.hpp"

namespace tivak::core {
namespace {

constexpr std::int64_t kTypingSweepMs = 1000;
constexpr std::int64_t kInviteSweepMs = 5000;

// Arms a sweep once its map holds something; a pending sweep keeps its deadline.
void arm_sweeps(Actor& actor, const State& state, std::int64_t now) {
  auto& timers = actor.timers();
  const auto typing = TimerKey::of(TimerKey::Kind::typing_sweep);
  if (!state.typing.typers.empty() && !timers.contains(typing)) {
    timers.set(typing, now + kTypingSweepMs);
  }
  const auto invites = TimerKey::of(TimerKey::Kind::invite_sweep);
  if (!state.voice_roster.invites.empty() && !timers.contains(invites)) {
    timers.set(invites, now + kInviteSweepMs);
  }
}

}  // namespace

void apply_event(EventContext& ctx, line::Event event) {
  State& state = ctx.state;
  std::visit(
      [&](auto&& record) {
        using T = std::decay_t<decltype(record)>;
        if constexpr (std::is_same_v<T, line::Message>) {
          apply_message(ctx, std::move(record));
        } else if constexpr (std::is_same_v<T, line::MessageEdit>) {
          apply_message_edit(ctx, std::move(record));
        } else if constexpr (std::is_same_v<T, line::MessageEmbeds>) {
          apply_message_embeds(state, std::move(record));
        } else if constexpr (std::is_same_v<T, line::MessageGone>) {
          apply_message_gone(state, record);
        } else if constexpr (std::is_same_v<T, line::MessagePin>) {
          apply_message_pin(state, record);
        } else if constexpr (std::is_same_v<T, line::Reaction>) {
          apply_reaction(state, std::move(record));
        } else if constexpr (std::is_same_v<T, line::Typing>) {
          apply_typing(ctx, record);
        } else if constexpr (std::is_same_v<T, line::Read>) {
          apply_read(state, record);
        } else if constexpr (std::is_same_v<T, line::Notification>) {
          apply_notification(ctx, std::move(record));
        } else if constexpr (std::is_same_v<T, line::NotificationsRead>) {
          apply_notifications_read(state, ctx.now, record);
        } else if constexpr (std::is_same_v<T, line::NotificationsGone>) {
          apply_notifications_gone(state, record);
        } else if constexpr (std::is_same_v<T, line::Digest>) {
          apply_digest(ctx, record);
        } else if constexpr (std::is_same_v<T, line::Unread>) {
          apply_unread(ctx, record);
        } else if constexpr (std::is_same_v<T, line::Presence>) {
          apply_presence(state, ctx.now, record);
        } else if constexpr (std::is_same_v<T, line::Person>) {
          apply_person(ctx, record);
        } else if constexpr (std::is_same_v<T, line::Config>) {
          apply_config(ctx, std::move(record));
        } else if constexpr (std::is_same_v<T, line::Account>) {
          apply_account(state, record);
        } else if constexpr (std::is_same_v<T, line::Friend>) {
          apply_friend(ctx, record);
        } else if constexpr (std::is_same_v<T, line::Block>) {
          apply_block(ctx, record);
        } else if constexpr (std::is_same_v<T, line::Server>) {
          apply_server(ctx, record);
        } else if constexpr (std::is_same_v<T, line::ServerGone>) {
          apply_server_gone(ctx, record);
        } else if constexpr (std::is_same_v<T, line::Member>) {
          apply_member(ctx, record);
        } else if constexpr (std::is_same_v<T, line::MemberRoles>) {
          apply_member_roles(state, record);
        } else if constexpr (std::is_same_v<T, line::MemberGone>) {
          apply_member_gone(state, record);
        } else if constexpr (std::is_same_v<T, line::Roles>) {
          apply_roles(state, record);
        } else if constexpr (std::is_same_v<T, line::Channel>) {
          apply_channel(ctx, record);
        } else if constexpr (std::is_same_v<T, line::ChannelGone>) {
          apply_channel_gone(ctx, record);
        } else if constexpr (std::is_same_v<T, line::Layout>) {
          apply_layout(state, record);
        } else if constexpr (std::is_same_v<T, line::Emoji>) {
          apply_emoji(state, record);
        } else if constexpr (std::is_same_v<T, line::EmojiGone>) {
          apply_emoji_gone(state, record);
        } else if constexpr (std::is_same_v<T, line::Dm>) {
          apply_dm(ctx, record);
        } else if constexpr (std::is_same_v<T, line::DmGone>) {
          apply_dm_gone(state, ctx.follow_ups, record);
        } else if constexpr (std::is_same_v<T, line::RosterSeat>) {
          apply_seat(ctx, record);
        } else if constexpr (std::is_same_v<T, line::SeatSource>) {
          apply_seat_source(state, record);
        } else if constexpr (std::is_same_v<T, line::SeatGone>) {
          apply_seat_gone(state, record);
        } else if constexpr (std::is_same_v<T, line::Invite>) {
          apply_invite(ctx, record);
        } else if constexpr (std::is_same_v<T, line::InviteGone>) {
          apply_invite_gone(ctx, record);
        } else if constexpr (std::is_same_v<T, line::VoiceMoved>) {
          apply_voice_moved(ctx.follow_ups, std::move(record));
        } else if constexpr (std::is_same_v<T, line::VoiceOut>) {
          apply_voice_out(state, ctx.follow_ups, record);
        } else if constexpr (std::is_same_v<T, line::CallMoved>) {
          apply_call_moved(state, ctx.follow_ups, record);
        } else if constexpr (std::is_same_v<T, line::Update>) {
          apply_update(state, record);
        } else if constexpr (std::is_same_v<T, line::Aside>) {
          const auto media = ctx.media_base();
          WispEventContext wisp{media ? std::optional<std::string>(*media) : std::nullopt, ctx.now};
          apply_aside(state, wisp, record);
        } else if constexpr (std::is_same_v<T, line::CardCounts>) {
          apply_card_counts(state, record);
        } else if constexpr (std::is_same_v<T, line::FormGone>) {
          apply_form_gone(state, record);
        } else if constexpr (std::is_same_v<T, line::CardLive>) {
          apply_card_live(state, record);
        } else if constexpr (std::is_same_v<T, line::Commands>) {
          apply_commands(state, record);
        } else {
          // "members", "grants", "command", "act" and names this client does not know carry
          // nothing the state keeps.
          static_assert(std::is_same_v<T, line::Members> || std::is_same_v<T, line::Grants> ||
                        std::is_same_v<T, line::Command> || std::is_same_v<T, line::Act> ||
                        std::is_same_v<T, line::Other>);
        }
      },
      std::move(event.kind));
}

void apply_line_event(Actor& actor, State& state, line::Event event, std::int64_t now) {
  FollowUps follow_ups;
  EventContext ctx{state, actor.line().view, follow_ups, actor.first_id(), now};
  apply_event(ctx, std::move(event));
  arm_sweeps(actor, state, now);
  run_follow_ups(actor, state, std::move(follow_ups), now);
}

void apply_line_event(Actor& actor, State& state, line::Event event) {
  const std::int64_t now = actor.clocks().wall_ms();
  apply_line_event(actor, state, std::move(event), now);
}

}  // namespace tivak::core
