#pragma once

// The two uploaded clips of the demo's clip list, with addresses below the demo media base.

#include <cstdint>
#include <string_view>

#include "core/records/clip.hpp"

namespace tivak::core::demo {

ClipDto clip_record(std::uint32_t number, std::string_view title, std::string_view game,
                    double seconds);

}  // namespace tivak::core::demo
