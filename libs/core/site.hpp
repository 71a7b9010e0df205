#pragma once

#include <string>
#include <string_view>

namespace tivak::core {

// The part of a host name that names its site: the last two dot-separated labels. IP literals
// (digits and dots, or a bracketed IPv6 address) are their own site. No public-suffix list.
std::string site_of_host(std::string_view host);

}  // namespace tivak::core
