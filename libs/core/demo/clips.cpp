#include "core/demo/clips.hpp"

#include <fmt/format.h>

#include "core/demo/demo_constants.hpp"
#include "core/demo/demo_state.hpp"

namespace tivak::core::demo {

ClipDto clip_record(std::uint32_t number, std::string_view title, std::string_view game,
                    double seconds) {
  ClipDto clip;
  clip.id = numbered_id(kClipPrefix, number);
  clip.url = fmt::format("{}/clips/{}.mp4", kMediaBase, number);
  clip.content_type = "video/mp4";
  clip.size_mb = 1.6 * seconds;
  clip.duration_seconds = seconds;
  clip.name = std::string(title);
  clip.game = std::string(game);
  clip.created_at = millis_text(kClockMs - std::int64_t{number} * 3600000);
  clip.share_url = fmt::format("{}/c/{}", kWebBase, number);
  clip.thumbnail_url = fmt::format("{}/clips/{}.jpg", kMediaBase, number);
  return clip;
}

}  // namespace tivak::core::demo
