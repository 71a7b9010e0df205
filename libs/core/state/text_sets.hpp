#pragma once

// Sets and stamp maps keyed by text, looked up with views.

#include <cstdint>
#include <string>
#include <unordered_set>

#include "core/state/ordered_text_map.hpp"

namespace tivak::core {

using TextHashSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

// Text key to a 64-bit time or line stamp; a put overwrites.
using StampMap = TextHashMap<std::int64_t>;

}  // namespace tivak::core
