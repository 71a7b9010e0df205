#include "core/operations/voice_steps.hpp"

#include <utility>

#include "core/actor/actor.hpp"
#include "core/client.hpp"
#include "core/operations/voice_host.hpp"
#include "core/state/state.hpp"

namespace tivak::core {
namespace {

// The cue the mute change calls for; none when nothing is to be heard.
std::optional<SoundCue> mute_step(State& state, bool muted) {
  VoiceState& voice = state.voice;
  Settings& settings = state.settings;
  std::optional<SoundCue> cue;
  const bool in_call = voice.active_voice_channel_id.has_value();
  if (muted == voice.is_muted) {
    settings.voice_muted = muted;
    if (!muted) {
      voice.is_deafened = false;
      settings.voice_deafened = false;
    }
  } else if (muted) {
    voice.is_muted = true;
    settings.voice_muted = true;
    if (in_call) cue = SoundCue::mute;
  } else {
    voice.is_muted = false;
    settings.voice_muted = false;
    voice.is_deafened = false;
    settings.voice_deafened = false;
    if (in_call) cue = SoundCue::unmute;
  }
  state.record(ChangeKind::voice);
  state.record(ChangeKind::settings);
  return cue;
}

}  // namespace

std::shared_ptr<VoiceHost> voice_host_of(const Client& client) {
  // No voice host can be attached to a client yet.
  (void)client;
  return nullptr;
}

boost::asio::awaitable<void> set_muted(const Client& client, bool muted) {
  auto step = [muted](Actor&, State& state) { return mute_step(state, muted); };
  auto ask = client.request(std::move(step));
  const std::optional<SoundCue> cue = co_await std::move(ask);
  if (auto host = voice_host_of(client)) host->set_muted(client, muted);
  if (cue) {
    auto play = play_sound(client, *cue);
    co_await std::move(play);
  }
}

boost::asio::awaitable<void> play_sound(const Client& client, SoundCue cue) {
  if (auto host = voice_host_of(client)) host->interface_sound(client, cue);
  co_return;
}

boost::asio::awaitable<void> leave_voice(const Client& client) {
  auto host = voice_host_of(client);
  if (!host) co_return;
  auto leave = host->leave(client, true);
  co_await std::move(leave);
}

boost::asio::awaitable<void> move_call(const Client& client, std::string channel) {
  auto host = voice_host_of(client);
  if (!host) co_return;
  auto move = host->move(client, std::move(channel));
  co_await std::move(move);
}

boost::asio::awaitable<void> push_seat(const Client& client, line::Seat seat,
                                       std::string client_id) {
  if (auto host = voice_host_of(client))
    host->seat_pushed(client, std::move(seat), std::move(client_id));
  co_return;
}

boost::asio::awaitable<void> sync_mute(const Client& client) {
  auto mute = set_muted(client, true);
  co_await std::move(mute);
}

}  // namespace tivak::core
