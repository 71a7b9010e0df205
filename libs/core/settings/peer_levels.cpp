#include "core/settings/peer_levels.hpp"

#include <charconv>
#include <cmath>
#include <optional>

namespace tivak::core {
namespace {

// A decimal number: optional sign, digits with an optional fraction and exponent (or the
// words inf, infinity and nan); nothing around it.
std::optional<double> decimal_number(std::string_view text) {
  std::string_view digits = text;
  if (digits.starts_with('+')) {
    digits.remove_prefix(1);
    if (digits.starts_with('-') || digits.starts_with('+')) return std::nullopt;
  }
  if (digits.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

base::json::Value gather_peer_levels(std::span<const StoredEntry> entries,
                                     std::string_view prefix) {
  base::json::Value out = base::json::Value::object();
  for (const auto& [key, value] : entries) {
    if (!std::string_view(key).starts_with(prefix)) continue;
    const auto number = decimal_number(value);
    if (!number || !std::isfinite(*number)) continue;
    base::json::put(out, std::string_view(key).substr(prefix.size()), *number);
  }
  return out;
}

}  // namespace tivak::core
