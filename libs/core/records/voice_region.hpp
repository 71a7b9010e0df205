#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::core {

// A voice region the service offers, with where to measure its latency.
struct VoiceRegion {
  std::string id;
  bool available = false;
  std::optional<std::string> ping_host;
  std::optional<std::uint16_t> ping_port;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<VoiceRegion>("VoiceRegion", required("id", &VoiceRegion::id),
                               defaulted("available", &VoiceRegion::available),
                               optional_defaulted("pingHost", &VoiceRegion::ping_host),
                               optional_defaulted("pingPort", &VoiceRegion::ping_port));
  }
  friend bool operator==(const VoiceRegion&, const VoiceRegion&) = default;
};

}  // namespace tivak::core
