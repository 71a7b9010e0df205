#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/log/level.hpp"

namespace tivak::base::log {

// A named value attached to an event or a span. Texts are shown quoted.
class FieldValue {
 public:
  using Variant = std::variant<std::string, std::int64_t, std::uint64_t, double, bool>;

  FieldValue(std::string text) : value_(std::move(text)) {}  // NOLINT: implicit on purpose
  FieldValue(std::string_view text) : value_(std::string(text)) {}
  FieldValue(const char* text) : value_(std::string(text)) {}
  FieldValue(bool flag) : value_(flag) {}
  template <std::signed_integral I>
  FieldValue(I number) : value_(static_cast<std::int64_t>(number)) {}
  template <std::unsigned_integral I>
  requires(!std::same_as<I, bool>) FieldValue(I number)
      : value_(static_cast<std::uint64_t>(number)) {}
  FieldValue(double number) : value_(number) {}
  FieldValue(float number) : value_(static_cast<double>(number)) {}

  const Variant& get() const { return value_; }

 private:
  Variant value_;
};

// Field names are fixed texts in the code that logs (they are not copied).
struct Field {
  std::string_view name;
  FieldValue value;
};

// A span of work that events happen inside, such as one call's join. Spans are handed to
// events explicitly: the code that logs may move between threads.
struct Span {
  std::string name;
  std::vector<Field> fields;
};

struct Event {
  Level level;
  std::string_view target;  // the module path of the code that logs: "tivak_voice::join"
  std::string_view message;
  std::span<const Field> fields;
  std::span<const Span> spans;  // outermost first
};

}  // namespace tivak::base::log
