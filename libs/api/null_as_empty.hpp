#pragma once

#include "base/json.hpp"

namespace tivak::api {

// A field codec for lists that some records take null for: null reads as the empty value,
// anything else by the value's own codec; writing is the value's own.
template <class T>
struct NullAsEmpty {
  using Value = base::json::Value;
  static bool read(base::json::TextReader& r, T& out) {
    if (r.peek() == 'n') {
      out = T{};
      return r.read_literal("null");
    }
    return base::json::Codec<T>::read(r, out);
  }
  static bool read(base::json::ValueReader& r, Value& v, T& out) {
    if (v.is_null()) {
      out = T{};
      return true;
    }
    return base::json::Codec<T>::read(r, v, out);
  }
  static void write(base::json::Writer& w, const T& v) { base::json::Codec<T>::write(w, v); }
  static Value to_value(const T& v) { return base::json::Codec<T>::to_value(v); }
};

}  // namespace tivak::api
