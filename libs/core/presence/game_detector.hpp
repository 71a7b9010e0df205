#pragma once

// What tells the core which game the user is playing, for the own activity.

#include <optional>
#include <string>

#include <boost/asio/awaitable.hpp>

namespace tivak::core {

struct DetectedGame {
  std::string name;
  std::optional<std::string> app_id;
  std::optional<std::string> icon;  // the icon's hash on the game-icon host

  friend bool operator==(const DetectedGame&, const DetectedGame&) = default;
};

class GameDetector {
 public:
  virtual ~GameDetector() = default;
  // The game running now, if any. Runs off the actor; may take its time.
  virtual boost::asio::awaitable<std::optional<DetectedGame>> current_game() = 0;
  // The address the game icons are served under ("https://host"), without a final "/".
  virtual std::string icon_host() const = 0;
};

}  // namespace tivak::core
