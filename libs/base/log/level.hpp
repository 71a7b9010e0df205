#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tivak::base::log {

// How severe an event is; a smaller value is more severe.
enum class Level : std::uint8_t { error = 1, warn = 2, info = 3, debug = 4, trace = 5 };

// The most verbose level a filter lets through; `off` lets nothing through.
enum class LevelFilter : std::uint8_t {
  off = 0,
  error = 1,
  warn = 2,
  info = 3,
  debug = 4,
  trace = 5
};

constexpr bool passes(Level level, LevelFilter filter) {
  return static_cast<std::uint8_t>(level) <= static_cast<std::uint8_t>(filter);
}

// The level as a log line shows it, five characters wide: "ERROR", " WARN", " INFO"...
constexpr std::string_view level_column(Level level) {
  switch (level) {
    case Level::error:
      return "ERROR";
    case Level::warn:
      return " WARN";
    case Level::info:
      return " INFO";
    case Level::debug:
      return "DEBUG";
    case Level::trace:
      return "TRACE";
  }
  return "?????";
}

// "error", "warn", "info", "debug", "trace" or "off", in any letter case.
std::optional<LevelFilter> level_filter_from(std::string_view word);

}  // namespace tivak::base::log
