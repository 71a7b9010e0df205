#include "core/line/server_frame.hpp"

#include <fmt/format.h>

namespace tivak::core::line {

std::string ProtocolVersion::mismatch(std::uint64_t version) {
  return fmt::format("protocol version {}, this build speaks {}", version, kProtocolVersion);
}

}  // namespace tivak::core::line
