#pragma once

#include "core/state/ordered_text_map.hpp"
#include "core/state/text_sets.hpp"

namespace tivak::core {

// Who is typing where: channel id -> user id -> milliseconds until which the user counts as
// typing.
struct TypingState {
  TextHashMap<StampMap> typers;
};

}  // namespace tivak::core
