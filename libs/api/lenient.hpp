#pragma once

#include <optional>
#include <utility>

#include "base/json.hpp"

namespace tivak::api {

// A field codec for a record that an answer may carry in a form this client cannot use: any
// JSON value is taken (a syntax error still fails the enclosing read), and when it does not
// read as T the field is simply absent. Written as T or null.
template <class T>
struct Lenient {
  using Value = base::json::Value;
  static bool read(base::json::TextReader& r, std::optional<T>& out) {
    Value value;
    if (!r.read_value(value)) return false;
    take(std::move(value), out);
    return true;
  }
  static bool read(base::json::ValueReader&, Value& v, std::optional<T>& out) {
    take(std::move(v), out);
    return true;
  }
  static void write(base::json::Writer& w, const std::optional<T>& v) {
    base::json::OptionalCodec<T>::write(w, v);
  }
  static Value to_value(const std::optional<T>& v) {
    return base::json::OptionalCodec<T>::to_value(v);
  }

 private:
  static void take(Value value, std::optional<T>& out) {
    auto read = base::json::from_value<T>(std::move(value));
    if (read) {
      out = std::move(*read);
    } else {
      out.reset();
    }
  }
};

}  // namespace tivak::api
