#include "core/records/call_event.hpp"

namespace tivak::core {

namespace json = base::json;

bool CallStatusWord::read(json::TextReader& r, CallStatus& out) {
  Value value;
  if (!r.read_value(value)) return false;
  json::ValueReader inner;
  if (read(inner, value, out)) return true;
  return r.fail(inner.take_error().message);
}

bool CallStatusWord::read(json::ValueReader& r, Value& v, CallStatus& out) {
  const auto known = [&](const std::string& word) {
    if (const auto status = json::word_from<CallStatus>(word)) {
      out = *status;
      return true;
    }
    return r.fail(json::unknown_variant(word, json::expected_words<CallStatus>()));
  };
  if (v.is_string()) return known(v.get_ref<const std::string&>());
  if (v.is_object()) {
    auto& members = v.get_ref<json::Object&>();
    if (members.size() != 1) return r.fail(json::invalid_value("map", "map with a single key"));
    auto& [word, inner] = *members.begin();
    if (!known(word)) return false;
    if (!inner.is_null()) return r.invalid_type(inner, "unit variant");
    return true;
  }
  return r.invalid_type(v, "string or map");
}

}  // namespace tivak::core
