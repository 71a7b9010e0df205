#pragma once

// Values of several shapes with no tag: the shapes are tried in order and the first that
// reads wins.
//
//   struct OptionValue : json::Untagged<std::string, double> {
//     using Untagged::Untagged;
//     static constexpr std::string_view json_name = "OptionValue";
//   };
//
// From text the value is first validated once (its nesting counts against the budget), then
// its span is re-read for each shape by a buffered reader. From a parsed value each shape
// but the last reads a copy.

#include <string_view>
#include <utility>
#include <variant>

#include "base/json/codec.hpp"

namespace tivak::base::json {

template <class... Shapes>
struct Untagged : std::variant<Shapes...> {
  using shapes = std::variant<Shapes...>;
  using std::variant<Shapes...>::variant;
  const shapes& as_variant() const { return *this; }
  shapes& as_variant() { return *this; }
};

template <class T>
concept UntaggedValue = requires {
  typename T::shapes;
  T::json_name;
} && std::is_base_of_v<typename T::shapes, T>;

template <UntaggedValue T>
struct Codec<T> {
  using shapes = typename T::shapes;
  static constexpr std::size_t count = std::variant_size_v<shapes>;

  static bool read(TextReader& r, T& out) {
    std::string_view span;
    if (!r.skip_counted(&span)) return false;
    if (try_text<0>(span, out)) return true;
    return r.fail(no_untagged_match(T::json_name));
  }

  template <std::size_t I>
  static bool try_text(std::string_view span, T& out) {
    if constexpr (I == count) {
      return false;
    } else {
      using S = std::variant_alternative_t<I, shapes>;
      TextReader shape_reader(span, true);
      S value{};
      if (Codec<S>::read(shape_reader, value)) {
        out.as_variant().template emplace<I>(std::move(value));
        return true;
      }
      return try_text<I + 1>(span, out);
    }
  }

  static bool read(ValueReader& r, Value& v, T& out) {
    if (try_value<0>(v, out)) return true;
    return r.fail(no_untagged_match(T::json_name));
  }

  template <std::size_t I>
  static bool try_value(Value& v, T& out) {
    if constexpr (I == count) {
      return false;
    } else {
      using S = std::variant_alternative_t<I, shapes>;
      ValueReader shape_reader;
      S value{};
      bool ok;
      if constexpr (I + 1 == count) {
        ok = Codec<S>::read(shape_reader, v, value);
      } else {
        Value copy = v;
        ok = Codec<S>::read(shape_reader, copy, value);
      }
      if (ok) {
        out.as_variant().template emplace<I>(std::move(value));
        return true;
      }
      return try_value<I + 1>(v, out);
    }
  }

  static void write(Writer& w, const T& v) {
    std::visit([&](const auto& shape) { Codec<std::decay_t<decltype(shape)>>::write(w, shape); },
               v.as_variant());
  }
  static Value to_value(const T& v) {
    return std::visit(
        [&](const auto& shape) { return Codec<std::decay_t<decltype(shape)>>::to_value(shape); },
        v.as_variant());
  }
};

}  // namespace tivak::base::json
