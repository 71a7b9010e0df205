#include "api/gifs/gif_settings.hpp"

#include <cstdlib>
#include <string_view>

namespace tivak::api::gifs {
namespace {

std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

bool blank(std::string_view text) {
  return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos;
}

}  // namespace

ApiConfig::Gifs settings_from_environment() {
  const auto root = variable(kRootVariable);
  const auto key = variable(kKeyVariable);
  // A key without a root would make addresses below nothing.
  if (blank(root) || blank(key)) return {};
  auto trimmed = root;
  while (!trimmed.empty() && trimmed.back() == '/')
    trimmed.remove_suffix(1);
  return ApiConfig::Gifs{std::string(trimmed), std::string(key)};
}

}  // namespace tivak::api::gifs
