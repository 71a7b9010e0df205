#pragma once

// What the core asks of the voice side. The core holds at most one voice host; without one the
// voice steps only change the state.

#include <memory>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "core/line/records/seats.hpp"

namespace tivak::core {

class Client;
enum class SoundCue : std::uint8_t;

class VoiceHost {
 public:
  virtual ~VoiceHost() = default;
  // Leaves the current call; `ended_by_service` is set when the service ended it.
  virtual boost::asio::awaitable<void> leave(const Client& client, bool ended_by_service) = 0;
  // Moves the current call to the channel.
  virtual boost::asio::awaitable<void> move(const Client& client, std::string channel) = 0;
  // Applies the client's mute state to the call (starts its own work).
  virtual void set_muted(const Client& client, bool muted) = 0;
  // Takes the seat that the service pushed for the named client of the user.
  virtual void seat_pushed(const Client& client, line::Seat seat, std::string client_id) = 0;
  // Plays an interface sound (starts its own work).
  virtual void interface_sound(const Client& client, SoundCue cue) = 0;
};

// The voice host attached to the client, if any; the handle is copied so that no lock is held
// while the host works.
std::shared_ptr<VoiceHost> voice_host_of(const Client& client);

}  // namespace tivak::core
