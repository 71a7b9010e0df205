#pragma once

#include <map>
#include <string>

#include "base/json.hpp"

namespace tivak::core {

// A map from text to text; the order of its entries carries no meaning.
using TextMap = std::map<std::string, std::string>;

// Reads a JSON object whose every value is a string, strictly: anything else fails. A key given
// twice keeps its later value.
struct TextMapCodec {
  static constexpr std::string_view expected = "a map";
  static bool read(base::json::TextReader& r, TextMap& out) {
    using namespace base::json;
    if (r.peek() != '{') return r.invalid_type(expected);
    if (!r.enter()) return false;
    r.bump();
    out.clear();
    if (r.peek() == '}') {
      r.bump();
    } else {
      std::string scratch;
      bool more = true;
      while (more) {
        std::string_view key;
        if (!r.read_key(key, scratch)) return false;
        std::string name(key);
        std::string value;
        if (!r.expect_colon() || !Codec<std::string>::read(r, value)) return false;
        out.insert_or_assign(std::move(name), std::move(value));
        if (!r.next_in_object(more)) return false;
      }
    }
    r.leave();
    return true;
  }
  static bool read(base::json::ValueReader& r, base::json::Value& v, TextMap& out) {
    using namespace base::json;
    if (!v.is_object()) return r.invalid_type(v, expected);
    out.clear();
    for (auto& [key, element] : v.get_ref<Object&>()) {
      std::string value;
      if (!Codec<std::string>::read(r, element, value)) return false;
      out.insert_or_assign(key, std::move(value));
    }
    return true;
  }
  static void write(base::json::Writer& w, const TextMap& map) {
    w.begin_object();
    for (const auto& [key, value] : map) {
      w.key(key);
      w.string(value);
    }
    w.end_object();
  }
  static base::json::Value to_value(const TextMap& map) {
    base::json::Value out = base::json::Value::object();
    auto& object = out.get_ref<base::json::Object&>();
    for (const auto& [key, value] : map)
      base::json::append_new_key(object, key, value);
    return out;
  }
};

}  // namespace tivak::core
