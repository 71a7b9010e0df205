#pragma once

#include <string>
#include <string_view>

namespace tivak::harness {

// `bytes` in the gzip format.
std::string gzip(std::string_view bytes);

}  // namespace tivak::harness
