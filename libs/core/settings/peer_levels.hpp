#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/json.hpp"

namespace tivak::core {

// Stored entries of the earlier desktop app: key text and value text.
using StoredEntry = std::pair<std::string, std::string>;

inline constexpr std::string_view kPeerVolumePrefix = "peerVolume:";
inline constexpr std::string_view kPeerVoiceDbPrefix = "peerVoiceDb:";

// Gathers the entries whose key begins with the prefix into one object: the rest of the key
// names the member, the value text read as a finite decimal number is its value. Entries whose
// value is no such number are dropped.
base::json::Value gather_peer_levels(std::span<const StoredEntry> entries, std::string_view prefix);

}  // namespace tivak::core
