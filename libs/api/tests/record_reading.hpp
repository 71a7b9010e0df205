#pragma once

// Reading helpers shared by the REST record tables: both roads, and failure texts without
// their position.

#include <string>

#include "base/json.hpp"

namespace tivak::api::testing {

template <class T>
base::json::Result<T> by_text(const std::string& text) {
  return base::json::from_text<T>(text);
}

template <class T>
base::json::Result<T> by_value(const std::string& text) {
  auto value = base::json::parse(text);
  if (!value) return std::unexpected(value.error());
  return base::json::from_value<T>(std::move(*value));
}

// "ok", or the failure's message without its position.
template <class R>
std::string outcome(const R& result) {
  return result ? "ok" : result.error().message;
}

inline base::json::Value json(const std::string& text) {
  return base::json::parse(text).value();
}

}  // namespace tivak::api::testing
