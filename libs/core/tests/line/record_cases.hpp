#pragma once

// Reads a record through both roads (from text, and from the value our parser makes of the
// same text) and checks them against a table of expected outcomes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace tivak::core::line::testing {

namespace json = base::json;

inline constexpr std::string_view kId1 = "0b6f8a5e-3c1d-4e2f-9a7b-1c2d3e4f5a6b";
inline constexpr std::string_view kId2 = "1f2e3d4c-5b6a-4978-8695-a4b3c2d1e0f9";
inline constexpr std::string_view kId3 = "2a3b4c5d-6e7f-4081-9293-a4b5c6d7e8f9";

// A UUID as a JSON string.
inline std::string q(std::string_view id) {
  return "\"" + std::string(id) + "\"";
}
inline const std::string U1 = q(kId1);
inline const std::string U2 = q(kId2);
inline const std::string U3 = q(kId3);

inline base::Uuid uuid(std::string_view text) {
  return *base::Uuid::parse(text);
}

template <class T>
json::Result<T> by_text(std::string_view text) {
  return json::from_text<T>(text);
}
template <class T>
json::Result<T> by_value(std::string_view text) {
  auto value = json::parse(text);
  if (!value) return std::unexpected(value.error());
  return json::from_value<T>(std::move(*value));
}

template <class R>
std::string outcome(const R& result) {
  return result ? "ok" : result.error().message;
}

struct Case {
  std::string name;
  std::string text;
  std::string from_text;            // "ok" or the failure text without its position
  std::string from_value = "same";  // "same" repeats from_text; "-" leaves the value road out
};

// Runs every case through both roads; where both read, the two records must be equal.
template <class T>
void check_cases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + ": " + c.text);
    const auto text = by_text<T>(c.text);
    EXPECT_EQ(outcome(text), c.from_text);
    if (!text) {
      EXPECT_TRUE(text.error().has_position());
    }
    if (c.from_value == "-") continue;
    const auto value = by_value<T>(c.text);
    EXPECT_EQ(outcome(value), c.from_value == "same" ? c.from_text : c.from_value);
    if (text && value) {
      EXPECT_TRUE(*text == *value);
    }
  }
}

// Reads one record that must read, from text; the value road must give the same record.
template <class T>
T read_both(std::string_view text) {
  auto by_t = by_text<T>(text);
  auto by_v = by_value<T>(text);
  EXPECT_TRUE(by_t.has_value()) << text << ": " << outcome(by_t);
  EXPECT_TRUE(by_v.has_value()) << text << ": " << outcome(by_v);
  if (!by_t || !by_v) return T{};
  EXPECT_TRUE(*by_t == *by_v) << text;
  return std::move(*by_t);
}

inline std::string length_failure(std::size_t at, std::string_view record, std::size_t fields) {
  return "invalid length " + std::to_string(at) + ", expected struct " + std::string(record) +
         " with " + std::to_string(fields) + (fields == 1 ? " element" : " elements");
}

}  // namespace tivak::core::line::testing
