#pragma once

// Clips: the service's clip list and quota, clips saved here and waiting to be shared, the
// clip folder, known games and the live match being recorded.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/clip.hpp"
#include "core/state/ordered_text_map.hpp"

namespace tivak::core {

struct Moment {
  std::uint64_t at_ms = 0;
  std::uint64_t end_ms = 0;
  std::string kind;
  bool shared = false;
};

struct StagedClip {
  std::string path;
  std::optional<std::string> game;
  std::uint64_t duration_ms = 0;
  std::int64_t created_ms = 0;
  std::uint64_t size_bytes = 0;
  std::uint32_t audio_tracks = 0;
  bool is_match = false;
  bool whole = false;
  std::vector<Moment> moments;
};

// A clip that could not be saved ("notRecording", "noGame"...), as a code of the clip code.
struct ClipToast {
  std::optional<std::string> title;
  std::uint8_t failure = 0;
};

struct GameInfo {
  std::optional<std::string> name;
  std::optional<std::string> app_id;
  std::optional<std::string> icon;
};

enum class CounterStrikeLink : std::uint8_t { linked, not_found, failed };

struct ClipsState {
  std::optional<std::vector<ClipDto>> uploaded;  // none: not loaded
  bool uploaded_error = false;
  std::optional<ClipQuota> quota;
  std::vector<StagedClip> staged;
  std::int64_t staged_nudge_dismissed_at = 0;
  bool saving = false;
  std::optional<ClipToast> toast;
  std::optional<std::string> dir;
  TextHashMap<GameInfo> games;
  std::optional<std::string> live_match;
  std::optional<std::int64_t> live_since;
  std::vector<Moment> live_moments;
  std::optional<std::uint64_t> live_streak;
  std::optional<CounterStrikeLink> counter_strike;
};

}  // namespace tivak::core
