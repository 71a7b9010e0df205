#pragma once

// What music the desktop says is playing, read from its media players. The desktop layer
// polls it off the UI and the actor threads and keeps the answer in the state, where the
// activity refresh finds it.

#include <optional>
#include <string>
#include <vector>

#include "core/state/own_presence.hpp"

namespace tivak::core {

// What one media player reports.
struct PlayerTrack {
  std::optional<std::string> status;  // "Playing", "Paused", "Stopped"
  std::optional<std::string> title;
  std::vector<std::string> artists;
};

// The media players of the session and what they play.
class MediaPlayers {
 public:
  virtual ~MediaPlayers() = default;
  // Every player's bus name, in the order the bus lists them.
  virtual std::vector<std::string> players() = 0;
  virtual PlayerTrack track(const std::string& player) = 0;
  // The player application's own name, if it gives one.
  virtual std::optional<std::string> identity(const std::string& player) = 0;
};

// The first player that is playing a titled track: its title, its artists joined by ", "
// (none when it names none) and the application's name (the bus name's last part when the
// player gives no name).
std::optional<NowPlaying> now_playing(MediaPlayers& players);

}  // namespace tivak::core
