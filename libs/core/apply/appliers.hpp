#pragma once

// One applier per kind of line event. Each changes the state, records what changed and pushes
// the follow-ups the event needs beyond the state; none fails and none waits.

#include "core/apply/event_context.hpp"
#include "core/line/event.hpp"

namespace tivak::core {

// Messages.
void apply_message(EventContext& ctx, line::Message message);
void apply_message_edit(EventContext& ctx, line::MessageEdit edit);
void apply_message_embeds(State& state, line::MessageEmbeds embeds);
void apply_message_gone(State& state, const line::MessageGone& gone);
void apply_message_pin(State& state, const line::MessagePin& pin);
void apply_reaction(State& state, line::Reaction reaction);

// Typing and read marks.
void apply_typing(EventContext& ctx, const line::Typing& typing);
void apply_read(State& state, const line::Read& read);

// Notifications and the inbox.
void apply_notification(EventContext& ctx, line::Notification notification);
void apply_notifications_read(State& state, std::int64_t now, const line::NotificationsRead& read);
void apply_notifications_gone(State& state, const line::NotificationsGone& gone);

// Unread channels.
void apply_digest(EventContext& ctx, const line::Digest& digest);
void apply_unread(EventContext& ctx, const line::Unread& unread);

// People.
void apply_presence(State& state, std::int64_t now, const line::Presence& presence);
void apply_person(EventContext& ctx, const line::Person& person);
void apply_friend(EventContext& ctx, const line::Friend& record);
void apply_block(EventContext& ctx, const line::Block& block);

// The account and its configuration.
void apply_config(EventContext& ctx, line::Config config);
void apply_account(State& state, const line::Account& account);

// Servers, members, roles, channels, layouts and emoji.
void apply_server(EventContext& ctx, const line::Server& server);
void apply_server_gone(EventContext& ctx, const line::ServerGone& gone);
void apply_member(EventContext& ctx, const line::Member& member);
void apply_member_roles(State& state, const line::MemberRoles& roles);
void apply_member_gone(State& state, const line::MemberGone& gone);
void apply_roles(State& state, const line::Roles& roles);
void apply_channel(EventContext& ctx, const line::Channel& channel);
void apply_channel_gone(EventContext& ctx, const line::ChannelGone& gone);
void apply_layout(State& state, const line::Layout& layout);
void apply_emoji(State& state, const line::Emoji& emoji);
void apply_emoji_gone(State& state, const line::EmojiGone& gone);

// Direct conversations.
void apply_dm(EventContext& ctx, const line::Dm& dm);
void apply_dm_gone(State& state, FollowUps& follow_ups, const line::DmGone& gone);

// Voice seats, invitations and the user's own call.
void apply_seat(EventContext& ctx, const line::RosterSeat& seat);
void apply_seat_source(State& state, const line::SeatSource& source);
void apply_seat_gone(State& state, const line::SeatGone& gone);
void apply_invite(EventContext& ctx, const line::Invite& invite);
void apply_invite_gone(EventContext& ctx, const line::InviteGone& gone);
void apply_voice_moved(FollowUps& follow_ups, line::VoiceMoved moved);
void apply_voice_out(const State& state, FollowUps& follow_ups, const line::VoiceOut& out);
void apply_call_moved(const State& state, FollowUps& follow_ups, const line::CallMoved& moved);
void apply_update(State& state, const line::Update& update);

}  // namespace tivak::core
