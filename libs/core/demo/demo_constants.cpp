#include "core/demo/demo_constants.hpp"

#include <fmt/format.h>

namespace tivak::core::demo {

std::string numbered_id(std::string_view prefix, std::uint64_t n) {
  return fmt::format("{}{:012x}", prefix, n);
}

}  // namespace tivak::core::demo
