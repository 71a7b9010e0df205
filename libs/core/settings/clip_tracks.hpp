#pragma once

#include "base/json.hpp"

namespace tivak::core {

// Which audio tracks a clip records.
struct ClipTracks {
  bool game = true;     // the captured application's sound
  bool friends = true;  // the call's other participants
  bool mic = true;      // the user's own microphone

  friend bool operator==(const ClipTracks&, const ClipTracks&) = default;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<ClipTracks>("ClipTracks", required("game", &ClipTracks::game),
                              required("friends", &ClipTracks::friends),
                              required("mic", &ClipTracks::mic));
  }
};

}  // namespace tivak::core
