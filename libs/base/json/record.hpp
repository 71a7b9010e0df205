#pragma once

// Records: a struct declares its fields once and gets reading from text, reading from a parsed
// value, nested reading, the object and array forms, and writing in declared order.
//
//   struct Seat {
//     Uuid channel;
//     std::vector<SeatPeer> peers;
//     ...
//     static constexpr auto json_record() {
//       using namespace tivak::base::json;
//       return record<Seat>("Seat",
//           required("channel", &Seat::channel),
//           defaulted("peers", &Seat::peers),
//           ...);
//     }
//   };
//
// A defaulted field that is not given keeps the value the struct is built with, so defaults
// are the struct's own member initialisers. The record's name is the one failures show.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "base/json/codec.hpp"

namespace tivak::base::json {

enum class Presence : std::uint8_t { required, optional, defaulted, optional_defaulted };

// When a field is written: always (absent as null), only when set (absent or empty left out),
// or never (read-only fields).
enum class WriteRule : std::uint8_t { always, when_set, never };

template <class R, class T, class C>
struct Field {
  using record_type = R;
  using value_type = T;
  using codec = C;

  std::string_view key;
  T R::*member;
  Presence presence;
  WriteRule write_rule = WriteRule::always;

  constexpr Field when_set() const {
    Field f = *this;
    f.write_rule = WriteRule::when_set;
    return f;
  }
  constexpr Field never_written() const {
    Field f = *this;
    f.write_rule = WriteRule::never;
    return f;
  }
  constexpr bool may_end_array() const {
    return presence == Presence::defaulted || presence == Presence::optional_defaulted;
  }
};

template <class T>
struct is_nullable : std::false_type {};
template <class T>
struct is_nullable<std::optional<T>> : std::true_type {};
template <>
struct is_nullable<Value> : std::true_type {};

namespace detail {
template <class C, class T>
using codec_for = std::conditional_t<std::is_void_v<C>, Codec<T>, C>;
}

// Field declarations. A codec may be named first to read or write the field its own way:
// required<IntegralF64>("value", &Field::value).
template <class C = void, class R, class T>
constexpr auto required(std::string_view key, T R::*member) {
  return Field<R, T, detail::codec_for<C, T>>{key, member, Presence::required};
}
template <class C = void, class R, class T>
constexpr auto optional(std::string_view key, T R::*member) {
  static_assert(is_nullable<T>::value, "an optional field holds a std::optional");
  return Field<R, T, detail::codec_for<C, T>>{key, member, Presence::optional};
}
template <class C = void, class R, class T>
constexpr auto defaulted(std::string_view key, T R::*member) {
  return Field<R, T, detail::codec_for<C, T>>{key, member, Presence::defaulted};
}
template <class C = void, class R, class T>
constexpr auto optional_defaulted(std::string_view key, T R::*member) {
  static_assert(is_nullable<T>::value, "an optional field holds a std::optional");
  return Field<R, T, detail::codec_for<C, T>>{key, member, Presence::optional_defaulted};
}

template <class R, class... Fs>
struct RecordDesc {
  std::string_view name;
  std::tuple<Fs...> fields;
  static constexpr std::size_t size = sizeof...(Fs);
};

template <class R, class... Fs>
constexpr RecordDesc<R, Fs...> record(std::string_view name, Fs... fields) {
  return {name, {fields...}};
}

template <class T>
concept Record = requires { T::json_record(); };

// Whether a value counts as set for WriteRule::when_set (a false flag counts as unset).
template <class T>
bool is_set(const T& v) {
  if constexpr (is_nullable<T>::value && !std::is_same_v<T, Value>) {
    return v.has_value();
  } else if constexpr (std::is_same_v<T, Value>) {
    return !v.is_null();
  } else if constexpr (std::is_same_v<T, bool>) {
    return v;
  } else if constexpr (requires { v.empty(); }) {
    return !v.empty();
  } else {
    return true;
  }
}

namespace detail {

template <class Desc, class F, std::size_t... I>
constexpr bool any_field(const Desc& desc, F&& f, std::index_sequence<I...>) {
  return (f(std::integral_constant<std::size_t, I>{}, std::get<I>(desc.fields)) || ...);
}

// Calls f(index, field) for each field in order until it returns true.
template <class Desc, class F>
constexpr bool any_field(const Desc& desc, F&& f) {
  return any_field(desc, std::forward<F>(f), std::make_index_sequence<Desc::size>{});
}

template <class Desc, class F, std::size_t... I>
constexpr bool all_fields(const Desc& desc, F&& f, std::index_sequence<I...>) {
  return (f(std::integral_constant<std::size_t, I>{}, std::get<I>(desc.fields)) && ...);
}

// Calls f(index, field) for each field in order while it returns true.
template <class Desc, class F>
constexpr bool all_fields(const Desc& desc, F&& f) {
  return all_fields(desc, std::forward<F>(f), std::make_index_sequence<Desc::size>{});
}

inline bool same_key(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::char_traits<char>::compare(a.data(), b.data(), a.size()) == 0;
}

template <class R>
std::string struct_name() {
  return fmt::format("struct {}", R::json_record().name);
}

// After an object closed: the first required field not given fails.
template <class Desc, class Seen>
bool settle(const Desc& desc, const Seen& seen, std::string& missing) {
  return !any_field(desc, [&](auto index, const auto& field) {
    if (seen[index] || field.presence != Presence::required) return false;
    missing = missing_field(field.key);
    return true;
  });
}

}  // namespace detail

template <Record R>
struct Codec<R> {
  static constexpr auto desc = R::json_record();
  static constexpr std::size_t N = decltype(desc)::size;

  static bool read(TextReader& r, R& out) {
    const int c = r.peek();
    if (c == '{') return read_object(r, out);
    if (c == '[') return read_array(r, out);
    if (c < 0) return r.eof_value();
    return r.invalid_type(detail::struct_name<R>());
  }

  static bool read_object(TextReader& r, R& out) {
    if (!r.enter()) return false;
    r.bump();
    std::array<bool, N> seen{};
    if (r.peek() == '}') {
      r.bump();
    } else {
      std::string scratch;
      bool more = true;
      while (more) {
        std::string_view key;
        if (!r.read_key(key, scratch)) return false;
        bool ok = true;
        const bool known = detail::any_field(desc, [&](auto index, const auto& field) {
          if (!detail::same_key(key, field.key)) return false;
          if (seen[index]) {
            ok = r.fail(duplicate_field(field.key));
          } else {
            seen[index] = true;
            using C = typename std::decay_t<decltype(field)>::codec;
            ok = r.expect_colon() && C::read(r, out.*field.member);
          }
          return true;
        });
        if (!known) ok = r.expect_colon() && r.skip_value();
        if (!ok || !r.next_in_object(more)) return false;
      }
    }
    r.leave();
    std::string missing;
    if (!detail::settle(desc, seen, missing)) return r.fail(std::move(missing));
    return true;
  }

  static bool read_array(TextReader& r, R& out) {
    if (!r.enter()) return false;
    r.bump();
    bool more = true;
    if (r.peek() == ']') {
      r.bump();
      more = false;
    } else if (r.peek() < 0) {
      return r.fail(msg::eof_list);
    }
    const bool ok = detail::all_fields(desc, [&](auto index, const auto& field) {
      if (!more) {
        if (field.may_end_array()) return true;
        return r.fail(invalid_length(index, struct_with_elements(desc.name, N)));
      }
      using C = typename std::decay_t<decltype(field)>::codec;
      return C::read(r, out.*field.member) && r.next_in_array(more);
    });
    if (!ok) return false;
    if (more) return surplus(r);
    r.leave();
    return true;
  }

  // An element stands after the last field.
  static bool surplus(TextReader& r) {
    if (!r.buffered()) return r.fail_at_peek(msg::trailing_characters);
    std::size_t length = N;
    bool more = true;
    while (more) {
      ++length;
      if (!r.skip_value() || !r.next_in_array(more)) return false;
    }
    return r.fail(invalid_length(length, elements_in_sequence(N)));
  }

  static bool read(ValueReader& r, Value& v, R& out) {
    if (v.is_object()) {
      std::array<bool, N> seen{};
      for (auto& [key, element] : v.get_ref<Object&>()) {
        bool ok = true;
        detail::any_field(desc, [&](auto index, const auto& field) {
          if (!detail::same_key(key, field.key)) return false;
          seen[index] = true;
          using C = typename std::decay_t<decltype(field)>::codec;
          ok = C::read(r, element, out.*field.member);
          return true;
        });
        if (!ok) return false;
      }
      std::string missing;
      if (!detail::settle(desc, seen, missing)) return r.fail(std::move(missing));
      return true;
    }
    if (v.is_array()) {
      auto& array = v.get_ref<Array&>();
      const bool ok = detail::all_fields(desc, [&](auto index, const auto& field) {
        if (index >= array.size()) {
          if (field.may_end_array()) return true;
          return r.fail(invalid_length(index, struct_with_elements(desc.name, N)));
        }
        using C = typename std::decay_t<decltype(field)>::codec;
        return C::read(r, array[index], out.*field.member);
      });
      if (!ok) return false;
      if (array.size() > N) return r.fail(invalid_length(array.size(), "fewer elements in array"));
      return true;
    }
    return r.invalid_type(v, detail::struct_name<R>());
  }

  static void write(Writer& w, const R& v) {
    w.begin_object();
    detail::all_fields(desc, [&](auto, const auto& field) {
      const auto& member = v.*field.member;
      if (field.write_rule == WriteRule::never) return true;
      if (field.write_rule == WriteRule::when_set && !is_set(member)) return true;
      using C = typename std::decay_t<decltype(field)>::codec;
      w.key(field.key);
      C::write(w, member);
      return true;
    });
    w.end_object();
  }

  static Value to_value(const R& v) {
    Value out = Value::object();
    auto& object = out.get_ref<Object&>();
    object.reserve(N);
    detail::all_fields(desc, [&](auto, const auto& field) {
      const auto& member = v.*field.member;
      if (field.write_rule == WriteRule::never) return true;
      if (field.write_rule == WriteRule::when_set && !is_set(member)) return true;
      using C = typename std::decay_t<decltype(field)>::codec;
      append_new_key(object, std::string(field.key), C::to_value(member));
      return true;
    });
    return out;
  }
};

}  // namespace tivak::base::json
