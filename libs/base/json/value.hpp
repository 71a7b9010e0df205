#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tivak::base::json {

// The generic JSON value: objects keep their keys in the order written or inserted.
// Values are built by our reader (parse) or by code; never by nlohmann's own parser.
using Value = nlohmann::ordered_json;
using Object = Value::object_t;
using Array = Value::array_t;

// Appends a key known not to be in the object yet, without the linear look-up of operator[].
inline Value& append_new_key(Object& object, std::string key, Value value) {
  auto& pairs = static_cast<std::vector<std::pair<const std::string, Value>>&>(object);
  pairs.emplace_back(std::move(key), std::move(value));
  return pairs.back().second;
}

// Puts a key into an object: a key already present keeps its place and takes the new value.
inline void put(Value& object, std::string_view key, Value value) {
  auto& map = object.get_ref<Object&>();
  for (auto& [k, v] : map) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  append_new_key(map, std::string(key), std::move(value));
}

}  // namespace tivak::base::json
