#pragma once

// The bookkeeping of the user's own presence and activity.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/api_rest/presence_code.hpp"
#include "core/state/known_person.hpp"

namespace tivak::core {

class GameDetector;

struct NowPlaying {
  std::string title;
  std::optional<std::string> artist;
  std::string app;

  friend bool operator==(const NowPlaying&, const NowPlaying&) = default;
};

struct OwnPresence {
  std::optional<std::int64_t> last_spoke_at;  // milliseconds since 1970
  std::optional<std::string> activity;
  std::optional<NowPlaying> music;
  ThreeState<std::string> activity_told;  // the activity last told the service
  std::int64_t idle_ms = 0;
  bool game_held = false;
  bool afk_asked = false;
  PresenceCode sent = kPresenceUnknown;  // the presence last sent; unknown: none yet
  // What tells which game runs, when one is installed; asked off the actor, never under the lock.
  std::shared_ptr<GameDetector> game_detector;
};

}  // namespace tivak::core
