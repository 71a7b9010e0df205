#include "core/site.hpp"

namespace tivak::core {

std::string site_of_host(std::string_view host) {
  if (host.empty() || host.front() == '[') return std::string(host);
  if (host.find_first_not_of("0123456789.") == std::string_view::npos) return std::string(host);
  const std::size_t last = host.rfind('.');
  if (last == std::string_view::npos || last == 0) return std::string(host);
  const std::size_t before = host.rfind('.', last - 1);
  if (before == std::string_view::npos) return std::string(host);
  return std::string(host.substr(before + 1));
}

}  // namespace tivak::core
