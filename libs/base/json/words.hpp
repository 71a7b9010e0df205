#pragma once

// Word fields: a JSON string compared byte for byte with a fixed list of words.
//
// Declare the words of an enum once, beside the enum (found by argument-dependent lookup):
//   enum class SeatCause : std::uint8_t { joined, moved, migrated, resume };
//   constexpr auto json_words(SeatCause) {
//     return std::to_array<std::string_view>({"joined", "moved", "migrated", "resume"});
//   }
// A closed word that also reads {"word": null} declares `constexpr bool json_unit_map(E) { return true; }`.
// A field of the enum type itself is closed: another string fails "unknown variant".
// A field of type Open<E> is open: another string is kept as its own text.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <fmt/format.h>

#include "base/json/codec.hpp"

namespace tivak::base::json {

template <class E>
struct Words;

template <class E>
concept HasWordList = std::is_enum_v<E> && requires { json_words(E{}); };

template <HasWordList E>
struct Words<E> {
  static constexpr auto list = json_words(E{});
};

template <class E>
concept WordEnum = std::is_enum_v<E> && requires { Words<E>::list; };

// Closed words may also accept {"word": null} where a record says so.
template <class E>
constexpr bool accepts_unit_map() {
  if constexpr (requires { json_unit_map(E{}); }) {
    return json_unit_map(E{});
  } else if constexpr (requires { Words<E>::unit_map; }) {
    return Words<E>::unit_map;
  } else {
    return false;
  }
}

template <WordEnum E>
constexpr std::string_view word_text(E word) {
  return Words<E>::list[static_cast<std::size_t>(word)];
}

template <WordEnum E>
constexpr std::optional<E> word_from(std::string_view text) {
  for (std::size_t i = 0; i < Words<E>::list.size(); ++i) {
    if (Words<E>::list[i] == text) return static_cast<E>(i);
  }
  return std::nullopt;
}

// "`a`", "`a` or `b`", "one of `a`, `b`, `c`"
template <WordEnum E>
std::string expected_words() {
  const auto& list = Words<E>::list;
  if (list.size() == 1) return fmt::format("`{}`", list[0]);
  if (list.size() == 2) return fmt::format("`{}` or `{}`", list[0], list[1]);
  std::string out = "one of ";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += ", ";
    out += fmt::format("`{}`", list[i]);
  }
  return out;
}

template <WordEnum E>
struct Codec<E> {
  static constexpr std::string_view expected = "variant identifier";
  static bool known(TextReader& r, std::string_view text, E& out) {
    if (auto word = word_from<E>(text)) {
      out = *word;
      return true;
    }
    return r.fail(unknown_variant(text, expected_words<E>()));
  }
  static bool read(TextReader& r, E& out) {
    const int c = r.peek();
    if (c == '"') {
      std::string_view text;
      std::string scratch;
      return r.read_string_view(text, scratch) && known(r, text, out);
    }
    if (c == '{' && accepts_unit_map<E>()) {
      if (!r.enter()) return false;
      r.bump();
      std::string_view text;
      std::string scratch;
      if (!r.read_key(text, scratch)) return false;
      const std::string word(text);
      if (!r.expect_colon()) return false;
      if (!known(r, word, out)) return false;
      if (r.peek() != 'n') return r.invalid_type("unit variant");
      if (!r.read_literal("null")) return false;
      bool more = false;
      if (!r.next_in_object(more)) return false;
      if (more) return r.fail_at_peek(msg::expected_object_comma);
      r.leave();
      return true;
    }
    return r.invalid_type(expected);
  }
  static bool read(ValueReader& r, Value& v, E& out) {
    if (v.is_string()) {
      const auto& text = v.get_ref<const std::string&>();
      if (auto word = word_from<E>(text)) {
        out = *word;
        return true;
      }
      return r.fail(unknown_variant(text, expected_words<E>()));
    }
    if (v.is_object() && accepts_unit_map<E>() && v.size() == 1) {
      auto& [key, inner] = *v.get_ref<Object&>().begin();
      auto word = word_from<E>(key);
      if (!word) return r.fail(unknown_variant(key, expected_words<E>()));
      if (!inner.is_null()) return r.invalid_type(inner, "unit variant");
      out = *word;
      return true;
    }
    return r.invalid_type(v, expected);
  }
  static void write(Writer& w, E v) { w.string(word_text(v)); }
  static Value to_value(E v) { return std::string(word_text(v)); }
};

// An open word: one of E's words, or any other text kept as it came.
template <WordEnum E>
class Open {
 public:
  Open() = default;
  Open(E word) : value_(word) {}  // NOLINT: a word converts implicitly
  static Open from_text(std::string_view text) {
    if (auto word = word_from<E>(text)) return Open(*word);
    Open other;
    other.value_ = std::string(text);
    return other;
  }

  bool is_known() const { return std::holds_alternative<E>(value_); }
  std::optional<E> word() const {
    if (const E* w = std::get_if<E>(&value_)) return *w;
    return std::nullopt;
  }
  std::string_view text() const {
    if (const E* w = std::get_if<E>(&value_)) return word_text(*w);
    return std::get<std::string>(value_);
  }

  friend bool operator==(const Open&, const Open&) = default;
  friend bool operator==(const Open& a, E b) { return a.word() == b; }

 private:
  std::variant<E, std::string> value_{};
};

template <WordEnum E>
struct is_flat<Open<E>> : std::true_type {};

template <WordEnum E>
struct Codec<Open<E>> {
  static constexpr std::string_view expected = "a string";
  static bool read(TextReader& r, Open<E>& out) {
    if (r.peek() != '"') return r.invalid_type(expected);
    std::string_view text;
    std::string scratch;
    if (!r.read_string_view(text, scratch)) return false;
    out = Open<E>::from_text(text);
    return true;
  }
  static bool read(ValueReader& r, Value& v, Open<E>& out) {
    if (!v.is_string()) return r.invalid_type(v, expected);
    out = Open<E>::from_text(v.get_ref<const std::string&>());
    return true;
  }
  static void write(Writer& w, const Open<E>& v) { w.string(v.text()); }
  static Value to_value(const Open<E>& v) { return std::string(v.text()); }
};

}  // namespace tivak::base::json
