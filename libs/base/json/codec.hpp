#pragma once

// How each kind of field value reads from JSON text, reads from a parsed value (consuming
// it), and writes. A codec is a struct with
//   static bool read(TextReader&, T&);
//   static bool read(ValueReader&, Value&, T&);
//   static void write(Writer&, const T&);
//   static Value to_value(const T&);
// Reading returns false after recording the failure in the reader.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/json/describe.hpp"
#include "base/json/error.hpp"
#include "base/json/text_reader.hpp"
#include "base/json/value.hpp"
#include "base/json/value_reader.hpp"
#include "base/json/writer.hpp"
#include "base/uuid.hpp"

namespace tivak::base::json {

template <class T, class Enable = void>
struct Codec;

// ---- booleans and texts -------------------------------------------------------------------

template <>
struct Codec<bool> {
  static constexpr std::string_view expected = "a boolean";
  static bool read(TextReader& r, bool& out) {
    const int c = r.peek();
    if (c == 't') return out = true, r.read_literal("true");
    if (c == 'f') return out = false, r.read_literal("false");
    return r.invalid_type(expected);
  }
  static bool read(ValueReader& r, Value& v, bool& out) {
    if (!v.is_boolean()) return r.invalid_type(v, expected);
    out = v.get<bool>();
    return true;
  }
  static void write(Writer& w, bool v) { w.boolean(v); }
  static Value to_value(bool v) { return v; }
};

template <>
struct Codec<std::string> {
  static constexpr std::string_view expected = "a string";
  static bool read(TextReader& r, std::string& out) {
    if (r.peek() != '"') return r.invalid_type(expected);
    return r.read_string(out);
  }
  static bool read(ValueReader& r, Value& v, std::string& out) {
    if (!v.is_string()) return r.invalid_type(v, expected);
    out = std::move(v.get_ref<std::string&>());
    return true;
  }
  static void write(Writer& w, const std::string& v) { w.string(v); }
  static Value to_value(const std::string& v) { return v; }
};

// ---- numbers ------------------------------------------------------------------------------

template <class I>
constexpr std::string_view integer_name() {
  if constexpr (std::is_same_v<I, std::uint8_t>) return "u8";
  if constexpr (std::is_same_v<I, std::uint16_t>) return "u16";
  if constexpr (std::is_same_v<I, std::uint32_t>) return "u32";
  if constexpr (std::is_same_v<I, std::uint64_t>) return "u64";
  if constexpr (std::is_same_v<I, std::int8_t>) return "i8";
  if constexpr (std::is_same_v<I, std::int16_t>) return "i16";
  if constexpr (std::is_same_v<I, std::int32_t>) return "i32";
  if constexpr (std::is_same_v<I, std::int64_t>) return "i64";
}

// Checks a number against an integer type's range: a fraction or an exponent is the wrong
// type, a value outside the range the wrong value.
template <class I>
std::optional<std::string> integer_from(const Number& n, I& out) {
  constexpr auto name = integer_name<I>();
  switch (n.kind) {
    case Number::Kind::unsigned_int:
      if (n.u <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
        out = static_cast<I>(n.u);
        return std::nullopt;
      }
      return invalid_value(describe_unsigned(n.u), name);
    case Number::Kind::negative_int:
      if constexpr (std::is_signed_v<I>) {
        if (n.i >= static_cast<std::int64_t>(std::numeric_limits<I>::min())) {
          out = static_cast<I>(n.i);
          return std::nullopt;
        }
      }
      return invalid_value(describe_signed(n.i), name);
    case Number::Kind::floating:
      return invalid_type(describe_float(n.f), name);
  }
  return std::nullopt;
}

inline bool starts_number(int c) { return c == '-' || (c >= '0' && c <= '9'); }

// The number held by a parsed value, when it holds one.
inline std::optional<Number> number_of(const Value& v) {
  Number n;
  switch (v.type()) {
    case Value::value_t::number_unsigned:
      n.kind = Number::Kind::unsigned_int;
      n.u = v.get<std::uint64_t>();
      return n;
    case Value::value_t::number_integer: {
      const auto i = v.get<std::int64_t>();
      if (i >= 0) {
        n.kind = Number::Kind::unsigned_int;
        n.u = static_cast<std::uint64_t>(i);
      } else {
        n.kind = Number::Kind::negative_int;
        n.i = i;
      }
      return n;
    }
    case Value::value_t::number_float:
      n.kind = Number::Kind::floating;
      n.f = v.get<double>();
      return n;
    default:
      return std::nullopt;
  }
}

template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
struct Codec<I> {
  static constexpr std::string_view expected = integer_name<I>();
  static bool read(TextReader& r, I& out) {
    if (!starts_number(r.peek())) return r.invalid_type(expected);
    Number n;
    if (!r.read_number(n)) return false;
    if (auto failure = integer_from(n, out)) return r.fail(std::move(*failure));
    return true;
  }
  static bool read(ValueReader& r, Value& v, I& out) {
    const auto n = number_of(v);
    if (!n) return r.invalid_type(v, expected);
    if (auto failure = integer_from(*n, out)) return r.fail(std::move(*failure));
    return true;
  }
  static void write(Writer& w, I v) {
    if constexpr (std::is_signed_v<I>) {
      w.i64(v);
    } else {
      w.u64(v);
    }
  }
  static Value to_value(I v) { return v; }
};

inline double as_double(const Number& n) {
  switch (n.kind) {
    case Number::Kind::unsigned_int: return static_cast<double>(n.u);
    case Number::Kind::negative_int: return static_cast<double>(n.i);
    case Number::Kind::floating: return n.f;
  }
  return 0;
}

template <class F>
  requires std::is_floating_point_v<F>
struct Codec<F> {
  static constexpr std::string_view expected = sizeof(F) == 4 ? "f32" : "f64";
  static bool read(TextReader& r, F& out) {
    if (!starts_number(r.peek())) return r.invalid_type(expected);
    Number n;
    if (!r.read_number(n)) return false;
    out = static_cast<F>(as_double(n));
    return true;
  }
  static bool read(ValueReader& r, Value& v, F& out) {
    const auto n = number_of(v);
    if (!n) return r.invalid_type(v, expected);
    out = static_cast<F>(as_double(*n));
    return true;
  }
  static void write(Writer& w, F v) {
    if constexpr (sizeof(F) == 4) {
      w.f32(v);
    } else {
      w.f64(v);
    }
  }
  static Value to_value(F v) {
    if (!std::isfinite(v)) return nullptr;
    return static_cast<double>(v);
  }
};

// A double written as an integer when it is integral and below 2^53 in magnitude.
struct IntegralF64 {
  static bool integral(double v) { return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9007199254740992.0; }
  static bool read(TextReader& r, double& out) { return Codec<double>::read(r, out); }
  static bool read(ValueReader& r, Value& v, double& out) { return Codec<double>::read(r, v, out); }
  static void write(Writer& w, double v) {
    if (integral(v)) {
      w.i64(static_cast<std::int64_t>(v));
    } else {
      w.f64(v);
    }
  }
  static Value to_value(double v) {
    if (integral(v)) return static_cast<std::int64_t>(v);
    return Codec<double>::to_value(v);
  }
};

// ---- UUIDs --------------------------------------------------------------------------------

inline std::string uuid_failure(std::string_view fault) {
  return std::string("UUID parsing failed: ").append(fault);
}

template <>
struct Codec<Uuid> {
  static constexpr std::string_view expected = "a formatted UUID string";
  static bool read(TextReader& r, Uuid& out) {
    if (r.peek() != '"') return r.invalid_type(expected);
    std::string_view text;
    std::string scratch;
    if (!r.read_string_view(text, scratch)) return false;
    auto id = Uuid::parse(text);
    if (!id) return r.fail(uuid_failure(id.error()));
    out = *id;
    return true;
  }
  static bool read(ValueReader& r, Value& v, Uuid& out) {
    if (!v.is_string()) return r.invalid_type(v, expected);
    auto id = Uuid::parse(v.get_ref<const std::string&>());
    if (!id) return r.fail(uuid_failure(id.error()));
    out = *id;
    return true;
  }
  static void write(Writer& w, const Uuid& v) { w.string(v.to_string()); }
  static Value to_value(const Uuid& v) { return v.to_string(); }
};

// ---- generic values and raw text ----------------------------------------------------------

template <>
struct Codec<Value> {
  static bool read(TextReader& r, Value& out) { return r.read_value(out); }
  static bool read(ValueReader&, Value& v, Value& out) {
    out = std::move(v);
    return true;
  }
  static void write(Writer& w, const Value& v) { w.value(v); }
  static Value to_value(const Value& v) { return v; }
};

// Well-formed JSON kept as its text, unparsed.
struct RawText {
  std::string text;
  friend bool operator==(const RawText&, const RawText&) = default;
};

template <>
struct Codec<RawText> {
  static bool read(TextReader& r, RawText& out) {
    std::string_view span;
    if (!r.skip_value(&span)) return false;
    out.text.assign(span);
    return true;
  }
  static bool read(ValueReader&, Value& v, RawText& out) {
    out.text = dump(v);
    return true;
  }
  static void write(Writer& w, const RawText& v) { w.raw(v.text); }
  static Value to_value(const RawText& v) { return parse(v.text).value_or(Value()); }
};

// ---- optional values ----------------------------------------------------------------------

template <class T, class C = Codec<T>>
struct OptionalCodec {
  static bool read(TextReader& r, std::optional<T>& out) {
    if (r.peek() == 'n') {
      out.reset();
      return r.read_literal("null");
    }
    return C::read(r, out.emplace());
  }
  static bool read(ValueReader& r, Value& v, std::optional<T>& out) {
    if (v.is_null()) {
      out.reset();
      return true;
    }
    return C::read(r, v, out.emplace());
  }
  static void write(Writer& w, const std::optional<T>& v) {
    if (v) {
      C::write(w, *v);
    } else {
      w.null();
    }
  }
  static Value to_value(const std::optional<T>& v) { return v ? C::to_value(*v) : Value(); }
};

template <class T>
struct Codec<std::optional<T>> : OptionalCodec<T> {};

// Three states: a missing key (outer empty) apart from null (inner empty).
template <class T>
struct Codec<std::optional<std::optional<T>>> {
  static bool read(TextReader& r, std::optional<std::optional<T>>& out) {
    return OptionalCodec<T>::read(r, out.emplace());
  }
  static bool read(ValueReader& r, Value& v, std::optional<std::optional<T>>& out) {
    return OptionalCodec<T>::read(r, v, out.emplace());
  }
  static void write(Writer& w, const std::optional<std::optional<T>>& v) {
    if (v) {
      OptionalCodec<T>::write(w, *v);
    } else {
      w.null();
    }
  }
  static Value to_value(const std::optional<std::optional<T>>& v) {
    return v ? OptionalCodec<T>::to_value(*v) : Value();
  }
};

// ---- lists --------------------------------------------------------------------------------

// Values whose text holds no list or record: a list of them is counted before it is read, for
// one block of room, and no text is counted twice.
template <class T>
struct is_flat : std::bool_constant<std::is_arithmetic_v<T> || std::is_enum_v<T>> {};
template <>
struct is_flat<std::string> : std::true_type {};
template <>
struct is_flat<Uuid> : std::true_type {};
template <class T>
struct is_flat<std::optional<T>> : is_flat<T> {};
template <class A, class B>
struct is_flat<std::pair<A, B>> : std::bool_constant<is_flat<A>::value && is_flat<B>::value> {};

template <class T, class C = Codec<T>>
struct ListCodec {
  static constexpr std::string_view expected = "a sequence";
  // Room reserved up front is never more than a mebibyte, whatever the text claims.
  static constexpr std::size_t kMaxReserve = (1u << 20) / (sizeof(T) > 0 ? sizeof(T) : 1);

  static bool read(TextReader& r, std::vector<T>& out) {
    if (r.peek() != '[') return r.invalid_type(expected);
    if (!r.enter()) return false;
    out.clear();
    if constexpr (is_flat<T>::value) out.reserve(std::min(r.count_elements(), kMaxReserve));
    r.bump();
    const int c = r.peek();
    if (c == ']') {
      r.bump();
    } else if (c < 0) {
      return r.fail(msg::eof_list);
    } else {
      bool more = true;
      while (more) {
        if (!C::read(r, out.emplace_back())) return false;
        if (!r.next_in_array(more)) return false;
      }
    }
    r.leave();
    return true;
  }
  static bool read(ValueReader& r, Value& v, std::vector<T>& out) {
    if (!v.is_array()) return r.invalid_type(v, expected);
    auto& array = v.get_ref<Array&>();
    out.clear();
    out.reserve(std::min(array.size(), kMaxReserve));
    for (auto& element : array) {
      if (!C::read(r, element, out.emplace_back())) return false;
    }
    return true;
  }
  static void write(Writer& w, const std::vector<T>& v) {
    w.begin_array();
    for (const auto& element : v) C::write(w, element);
    w.end_array();
  }
  static Value to_value(const std::vector<T>& v) {
    Value out = Value::array();
    auto& array = out.get_ref<Array&>();
    array.reserve(v.size());
    for (const auto& element : v) array.push_back(C::to_value(element));
    return out;
  }
};

template <class T>
struct Codec<std::vector<T>> : ListCodec<T> {};

// ---- pairs --------------------------------------------------------------------------------

template <class A, class B>
struct Codec<std::pair<A, B>> {
  static constexpr std::string_view expected = "a tuple of size 2";
  static bool read(TextReader& r, std::pair<A, B>& out) {
    if (r.peek() != '[') return r.invalid_type(expected);
    if (!r.enter()) return false;
    r.bump();
    bool more = true;
    for (int i = 0; i < 2; ++i) {
      const int c = r.peek();
      if (c == ']') {
        r.bump();
        return r.fail(invalid_length(static_cast<std::size_t>(i), expected));
      }
      if (c < 0) return r.fail(msg::eof_list);
      if (!(i == 0 ? Codec<A>::read(r, out.first) : Codec<B>::read(r, out.second))) return false;
      if (!r.next_in_array(more)) return false;
      if (!more && i == 0) return r.fail(invalid_length(1, expected));
    }
    if (more) return r.buffered() ? r.fail(invalid_length(3, "2 elements in sequence"))
                                  : r.fail_at_peek(msg::trailing_characters);
    r.leave();
    return true;
  }
  static bool read(ValueReader& r, Value& v, std::pair<A, B>& out) {
    if (!v.is_array()) return r.invalid_type(v, expected);
    auto& array = v.get_ref<Array&>();
    if (array.size() < 2) return r.fail(invalid_length(array.size(), expected));
    if (!Codec<A>::read(r, array[0], out.first) || !Codec<B>::read(r, array[1], out.second)) {
      return false;
    }
    if (array.size() > 2) return r.fail(invalid_length(array.size(), "fewer elements in array"));
    return true;
  }
  static void write(Writer& w, const std::pair<A, B>& v) {
    w.begin_array();
    Codec<A>::write(w, v.first);
    Codec<B>::write(w, v.second);
    w.end_array();
  }
  static Value to_value(const std::pair<A, B>& v) {
    return Value::array({Codec<A>::to_value(v.first), Codec<B>::to_value(v.second)});
  }
};

}  // namespace tivak::base::json
