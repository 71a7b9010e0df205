#include "base/log/level.hpp"

#include <array>
#include <utility>

namespace tivak::base::log {
namespace {

bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<LevelFilter> level_filter_from(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, LevelFilter>, 6> kWords{{
      {"off", LevelFilter::off},
      {"error", LevelFilter::error},
      {"warn", LevelFilter::warn},
      {"info", LevelFilter::info},
      {"debug", LevelFilter::debug},
      {"trace", LevelFilter::trace},
  }};
  for (const auto& [text, filter] : kWords) {
    if (same_ignoring_ascii_case(word, text)) return filter;
  }
  return std::nullopt;
}

}  // namespace tivak::base::log
