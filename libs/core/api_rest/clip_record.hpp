#pragma once

// Carrying a clip answer over into the core's clip record.

#include <vector>

#include "api/api/clips/clip.hpp"
#include "core/api_rest/answer_shape.hpp"
#include "core/records/clip.hpp"

namespace tivak::core {

inline RestResult<ClipDto> to_core(const api::ClipDto& clip) {
  return reshape<ClipDto>(clip);
}
inline RestResult<std::vector<ClipDto>> to_core(const std::vector<api::ClipDto>& clips) {
  return reshape<std::vector<ClipDto>>(clips);
}

}  // namespace tivak::core
