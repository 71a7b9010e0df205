#include "base/log/filter.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace tivak::base::log {
namespace {

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Characters that belong to the finer directive syntax (span selectors), which is not taken.
bool plain_target(std::string_view target) {
  return !target.empty() && target.find_first_of("=[]{}\"") == std::string_view::npos;
}

}  // namespace

std::expected<Filter, std::string> Filter::parse(std::string_view text) {
  Filter filter;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = trim(text.substr(start, comma - start));
    start = comma + 1;
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos) {
      if (auto level = level_filter_from(item)) {
        filter.directives_.push_back({std::string(), *level});
      } else if (plain_target(item)) {
        filter.directives_.push_back({std::string(item), LevelFilter::trace});
      } else {
        return std::unexpected(fmt::format("`{}` is no directive", item));
      }
      continue;
    }
    const std::string_view target = trim(item.substr(0, eq));
    const std::string_view word = trim(item.substr(eq + 1));
    const auto level = level_filter_from(word);
    if (!level) return std::unexpected(fmt::format("`{}` is no level", word));
    if (!plain_target(target)) return std::unexpected(fmt::format("`{}` is no target", target));
    filter.directives_.push_back({std::string(target), *level});
  }
  return filter;
}

Filter Filter::from_setting(std::optional<std::string_view> text) {
  if (auto parsed = parse(text.value_or(kDefaultFilter))) return std::move(*parsed);
  return *parse("warn");
}

bool Filter::enabled(Level level, std::string_view target) const {
  const Directive* best = nullptr;
  for (const auto& d : directives_) {
    if (!target.starts_with(d.target)) continue;
    // A later directive of the same target overrides an earlier one.
    if (best == nullptr || d.target.size() >= best->target.size()) best = &d;
  }
  return best != nullptr && passes(level, best->level);
}

LevelFilter Filter::most_verbose() const {
  LevelFilter most = LevelFilter::off;
  for (const auto& d : directives_)
    most = std::max(most, d.level);
  return most;
}

}  // namespace tivak::base::log
