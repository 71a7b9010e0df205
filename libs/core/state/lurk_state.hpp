#pragma once

// Rooms the user listens to without a seat, and what the watched sharers are doing.

#include <optional>
#include <string>
#include <vector>

#include "core/state/ordered_text_map.hpp"
#include "core/state/voice_state.hpp"

namespace tivak::core {

struct Lurk {
  std::string sharer_id;
  std::string channel_id;
  std::optional<std::string> server_id;
  std::optional<std::string> sharer_name;
  bool has_audio = false;
};

struct LurkState {
  std::vector<Lurk> lurks;
  std::vector<std::string> live_sharer_ids;
  TextHashMap<StreamDiagnostic> diagnostics;
  TextHashMap<float> screen_audio_volumes;
  std::optional<std::string> notice;
};

}  // namespace tivak::core
