#pragma once

// The voice answers read as they come: a voice region with where to measure its latency, and
// the pass with which a voice channel is listened to without a seat.

#include <cstdint>
#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct VoiceRegion {
  std::string id;
  bool available = false;
  std::optional<std::string> ping_host;
  std::optional<std::uint16_t> ping_port;

  static constexpr auto json_record() {
    using namespace base::json;
    using V = VoiceRegion;
    return record<V>("VoiceRegion", defaulted("id", &V::id), defaulted("available", &V::available),
                     optional_defaulted("pingHost", &V::ping_host),
                     optional_defaulted("pingPort", &V::ping_port));
  }
  friend bool operator==(const VoiceRegion&, const VoiceRegion&) = default;
};

// The media node's address, the listener's token for it, and its region. The token is a
// secret of the session: never logged.
struct LurkPass {
  std::string endpoint;
  std::string token;
  std::string region;

  static constexpr auto json_record() {
    using namespace base::json;
    using L = LurkPass;
    return record<L>("LurkPass", defaulted("endpoint", &L::endpoint), defaulted("token", &L::token),
                     defaulted("region", &L::region));
  }
  friend bool operator==(const LurkPass&, const LurkPass&) = default;
};

}  // namespace tivak::api
