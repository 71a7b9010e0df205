// Who sits in which voice channel, calls the user is invited to, and the service's moves of
// the user's own call.

#include <algorithm>
#include <utility>

#include "core/apply/appliers.hpp"
#include "core/apply/apply_common.hpp"

namespace tivak::core {
namespace {

std::int64_t millis_of(std::uint64_t micros) {
  return static_cast<std::int64_t>(micros / 1000);
}

CallPrompt call_prompt(const EventContext& ctx, const line::Invite& invite) {
  CallPrompt call;
  call.channel_id = text_of(invite.channel);
  call.channel_name = invite.channel_name.value_or("");
  for (const auto& peer : invite.peers) {
    const std::string user = text_of(peer.user);
    call.peers.push_back(CallPromptPeer{user, peer.name, avatar_address(ctx, user, peer.avatar)});
  }
  call.server_id = text_of(invite.server);
  call.server_name = invite.server_name;
  if (call.server_id) call.server_icon_url = server_icon(ctx.state, *call.server_id);
  call.inviter_nickname = invite.inviter_name;
  call.inviter_avatar_url = avatar_address(ctx, text_of(invite.inviter), invite.inviter_avatar);
  return call;
}

}  // namespace

void apply_seat(EventContext& ctx, const line::RosterSeat& seat) {
  State& state = ctx.state;
  const std::string channel = text_of(seat.channel);
  if (is_removed(state, channel)) return;
  const std::string user = text_of(seat.user);
  auto& roster = state.voice_roster;
  auto& peers = roster.peers[channel];
  const auto held = std::find_if(peers.begin(), peers.end(),
                                 [&](const VoicePeerRow& p) { return p.user_id == user; });
  if (held != peers.end()) {
    // The first seat named the person; later ones only change what the person shares.
    held->is_streaming = seat.sharing;
    held->is_camera_on = seat.camera;
  } else {
    peers.push_back(VoicePeerRow{user, seat.name, seat.sharing, seat.camera,
                                 avatar_address(ctx, user, seat.avatar)});
  }
  if (seat.since) roster.active_since.insert_or_assign(channel, millis_of(*seat.since));
  state.record(ChangeKind::voice_roster);
}

void apply_seat_source(State& state, const line::SeatSource& source) {
  const std::string channel = text_of(source.channel);
  if (is_removed(state, channel)) return;
  const auto peers = state.voice_roster.peers.find(channel);
  if (peers == state.voice_roster.peers.end()) return;
  const std::string user = text_of(source.user);
  const auto kind = source.source.word();
  for (auto& peer : peers->second) {
    if (peer.user_id != user) continue;
    if (!kind) return;  // a source this client does not show
    (*kind == line::SeatSourceKind::screen ? peer.is_streaming : peer.is_camera_on) = source.on;
  }
  state.record(ChangeKind::voice_roster);
}

void apply_seat_gone(State& state, const line::SeatGone& gone) {
  const std::string channel = text_of(gone.channel);
  const std::string user = text_of(gone.user);
  auto& roster = state.voice_roster;
  if (const auto peers = roster.peers.find(channel); peers != roster.peers.end()) {
    std::erase_if(peers->second, [&](const VoicePeerRow& p) { return p.user_id == user; });
    if (peers->second.empty()) roster.peers.erase(peers);
  }
  if (gone.since) {
    roster.active_since.insert_or_assign(channel, millis_of(*gone.since));
  } else {
    roster.active_since.erase(channel);
  }
  state.record(ChangeKind::voice_roster);
}

void apply_invite(EventContext& ctx, const line::Invite& invite) {
  State& state = ctx.state;
  const std::string channel = text_of(invite.channel);
  if (is_removed(state, channel)) return;
  VoiceChannelInvitee entry;
  entry.channel_id = channel;
  entry.invitee_id = text_of(invite.invitee);
  entry.inviter_id = text_of(invite.inviter);
  entry.invitee_display_name = invite.invitee_name;
  entry.invitee_avatar_url = avatar_address(ctx, entry.invitee_id, invite.invitee_avatar);
  entry.expires_at_ms = millis_of(invite.expires);
  const std::string invitee = entry.invitee_id;
  const std::int64_t expires = entry.expires_at_ms;

  auto& list = state.voice_roster.invites[channel];
  std::erase_if(list, [&](const VoiceChannelInvitee& i) { return i.invitee_id == invitee; });
  list.push_back(std::move(entry));
  state.record(ChangeKind::voice_roster);

  if (!is_own(state, invitee)) return;
  auto call = call_prompt(ctx, invite);
  if (ctx.toasts_suppressed()) {
    // Rings wait until the line has caught up; a later one for the channel replaces it.
    ctx.view.held.insert_or_assign(channel, line::HeldInvitation{expires, std::move(call)});
    return;
  }
  state.show_call_prompt(std::move(call));
}

void apply_invite_gone(EventContext& ctx, const line::InviteGone& gone) {
  State& state = ctx.state;
  const std::string channel = text_of(gone.channel);
  const std::string invitee = text_of(gone.invitee);
  auto& invites = state.voice_roster.invites;
  if (const auto list = invites.find(channel); list != invites.end()) {
    std::erase_if(list->second,
                  [&](const VoiceChannelInvitee& i) { return i.invitee_id == invitee; });
    if (list->second.empty()) invites.erase(list);
    state.record(ChangeKind::voice_roster);
  }
  if (!is_own(state, invitee)) return;
  ctx.view.held.erase(channel);
  auto& ringing = state.app.pending_voice_invite;
  if (ringing && ringing->channel_id == channel) {
    ringing.reset();
    state.record(ChangeKind::app);
  }
}

void apply_voice_moved(FollowUps& follow_ups, line::VoiceMoved moved) {
  follow_ups.push_back(PushSeat{std::move(moved.seat), std::move(moved.client)});
}

void apply_voice_out(const State& state, FollowUps& follow_ups, const line::VoiceOut& out) {
  const auto& call = state.voice.active_voice_channel_id;
  if (out.channel && !(call && *call == text_of(*out.channel))) return;
  follow_ups.push_back(LeaveVoice{});
}

void apply_call_moved(const State& state, FollowUps& follow_ups, const line::CallMoved& moved) {
  const std::string from = text_of(moved.from);
  const std::string to = text_of(moved.to);
  if (state.voice.active_voice_channel_id == from) follow_ups.push_back(MoveCall{to});
  // The user looks at the conversation the call left: follow it.
  if (!state.nav.active_server_id && state.nav.active_channel_id == from)
    follow_ups.push_back(OpenDm{to});
}

void apply_update(State& state, const line::Update&) {
  ++state.app.update_announced;
  state.record(ChangeKind::app);
}

}  // namespace tivak::core
