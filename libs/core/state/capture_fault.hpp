#pragma once

// Why a device or a capture could not start, as the user is told.

#include <cstdint>
#include <string>

namespace tivak::core {

struct CaptureFault {
  enum class Device : std::uint8_t { microphone, camera, screen };
  enum class Cause : std::uint8_t { no_permission, not_found, busy, failed };
  Device device = Device::microphone;
  Cause cause = Cause::failed;
  std::string details;

  friend bool operator==(const CaptureFault&, const CaptureFault&) = default;
};

}  // namespace tivak::core
