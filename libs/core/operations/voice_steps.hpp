#pragma once

// The client's steps on its own call that need the voice side: muting with its cue, and the
// tasks for calls the service ended, moved or re-seated. Without a voice host attached the
// voice side is skipped; muting still changes the state.

#include <cstdint>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "core/line/records/seats.hpp"

namespace tivak::core {

class Client;

// An interface sound, numbered as the interface sounds are.
enum class SoundCue : std::uint8_t { mute = 2, unmute = 3 };

// Mutes or unmutes the user (unmuting also ends deafening), records "voice" and "settings",
// tells the voice host and plays the cue when in a call and something changed.
boost::asio::awaitable<void> set_muted(const Client& client, bool muted);
// Plays an interface sound through the voice host, if one is attached.
boost::asio::awaitable<void> play_sound(const Client& client, SoundCue cue);

// The service ended the user's call.
boost::asio::awaitable<void> leave_voice(const Client& client);
// The service moved the user's call to another channel.
boost::asio::awaitable<void> move_call(const Client& client, std::string channel);
// The service seated the user elsewhere.
boost::asio::awaitable<void> push_seat(const Client& client, line::Seat seat,
                                       std::string client_id);
// The user sits in a server's away channel: muted until they unmute.
boost::asio::awaitable<void> sync_mute(const Client& client);

}  // namespace tivak::core
