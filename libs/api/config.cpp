#include "api/config.hpp"

#include <fmt/format.h>

namespace tivak::api {
namespace {

std::string_view trim_white(std::string_view text) {
  constexpr std::string_view kWhite = " \t\n\r\f\v";
  const auto first = text.find_first_not_of(kWhite);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kWhite);
  return text.substr(first, last - first + 1);
}

}  // namespace

ApiConfig ApiConfig::build(std::string_view base, std::string_view language, const Gifs& gifs) {
  while (!base.empty() && base.back() == '/')
    base.remove_suffix(1);
  ApiConfig config;
  config.base = std::string(base);
  config.language = std::string(language);
  config.platform = "Linux desktop";
  if (const auto key = trim_white(gifs.key); !key.empty()) {
    config.gif_base = fmt::format("{}/api/v1/{}", gifs.root, key);
  }
  return config;
}

}  // namespace tivak::api
