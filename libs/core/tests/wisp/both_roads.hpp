#pragma once

// Reads a record from JSON text and from the same text parsed first; wisp records must give
// one result on both roads.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace tivak::core::line::wisp_testing {

namespace json = base::json;

template <class T>
struct Roads {
  json::Result<T> text;
  json::Result<T> value;
};

template <class T>
Roads<T> read_both(std::string_view text) {
  auto parsed = json::parse(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return {json::from_text<T>(text), parsed ? json::from_value<T>(std::move(*parsed))
                                           : json::Result<T>(std::unexpected(parsed.error()))};
}

// Both roads read, to equal records; the record read is returned.
template <class T>
std::optional<T> reads(std::string_view text) {
  auto roads = read_both<T>(text);
  EXPECT_TRUE(roads.text.has_value()) << text << " (text): " << roads.text.error().text();
  EXPECT_TRUE(roads.value.has_value()) << text << " (value): " << roads.value.error().message;
  if (!roads.text || !roads.value) return std::nullopt;
  EXPECT_TRUE(*roads.text == *roads.value) << text;
  return std::move(*roads.text);
}

// Both roads fail with the same message; the text road also names a position.
template <class T>
void fails(std::string_view text, std::string_view message) {
  auto roads = read_both<T>(text);
  ASSERT_FALSE(roads.text.has_value()) << text;
  ASSERT_FALSE(roads.value.has_value()) << text;
  EXPECT_EQ(roads.text.error().message, message) << text;
  EXPECT_TRUE(roads.text.error().has_position()) << text;
  EXPECT_EQ(roads.value.error().message, message) << text;
}

// The message of a failure read from text alone.
template <class T>
std::string text_failure(std::string_view text) {
  auto result = json::from_text<T>(text);
  return result ? std::string("(read)") : result.error().message;
}

template <class T>
std::string value_failure(std::string_view text) {
  auto parsed = json::parse(text);
  if (!parsed) return "(not parsed) " + parsed.error().message;
  auto result = json::from_value<T>(std::move(*parsed));
  return result ? std::string("(read)") : result.error().message;
}

// Written form as compact text, through the text writer and through the value writer; the two
// must agree.
template <class T>
std::string written(const T& record) {
  const std::string text = json::to_text(record);
  EXPECT_EQ(json::dump(json::to_value(record)), text);
  return text;
}

}  // namespace tivak::core::line::wisp_testing
