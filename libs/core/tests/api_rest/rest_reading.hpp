#pragma once

// Reading helpers for the core's REST record tables.

#include <string>

#include "base/json.hpp"

namespace tivak::core::testing {

template <class T>
base::json::Result<T> by_value(const std::string& text) {
  auto value = base::json::parse(text);
  if (!value) return std::unexpected(value.error());
  return base::json::from_value<T>(std::move(*value));
}

template <class T>
base::json::Result<T> by_text(const std::string& text) {
  return base::json::from_text<T>(text);
}

template <class R>
std::string outcome(const R& result) {
  return result ? "ok" : result.error().message;
}

// The text of a failed conversion, or "ok".
template <class R>
std::string shape_outcome(const R& result) {
  return result ? "ok" : result.error().text();
}

}  // namespace tivak::core::testing
