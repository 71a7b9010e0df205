#pragma once

#include <string_view>

namespace tivak::base {

// The program's version, set once at start (later calls change nothing); "0.0.0" until then.
void set_app_version(std::string_view version);
std::string_view app_version();

}  // namespace tivak::base
