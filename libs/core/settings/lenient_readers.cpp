#include "core/settings/lenient_readers.hpp"

#include <cmath>
#include <limits>

namespace tivak::core::lenient {

namespace json = base::json;

bool OffSwitch::from(const Value& v) {
  if (v.is_boolean()) return v.get<bool>();
  return v.is_string() && v.get_ref<const std::string&>() == "true";
}

bool OnSwitch::from(const Value& v) {
  if (v.is_boolean()) return v.get<bool>();
  return !(v.is_string() && v.get_ref<const std::string&>() == "false");
}

float ZoomFactor::from(const Value& v) {
  if (!v.is_number()) return 1.0f;
  const float zoom = static_cast<float>(v.get<double>());
  if (!std::isfinite(zoom)) return 1.0f;
  return std::clamp(zoom, kMin, kMax);
}

std::optional<float> LevelNumber::from(const Value& v) {
  if (!v.is_number()) return std::nullopt;
  const float level = static_cast<float>(v.get<double>());
  if (!std::isfinite(level)) return std::nullopt;
  return level;
}

void LevelNumber::write(json::Writer& w, const std::optional<float>& v) {
  if (v) {
    w.f32(*v);
  } else {
    w.null();
  }
}

Value LevelNumber::to_value(const std::optional<float>& v) {
  return v ? json::Codec<float>::to_value(*v) : Value();
}

double number_or_zero(const Value& v) {
  return v.is_number() ? v.get<double>() : 0.0;
}

std::uint8_t BitrateChoice::from(const Value& v) {
  return number_or_zero(v) == 5.0 ? 5 : 8;
}

std::uint8_t ClipLengthChoice::from(const Value& v) {
  const double number = number_or_zero(v);
  // Truncated toward zero; values beyond the 64-bit range saturate, not-a-number is 0.
  std::int64_t whole = 0;
  if (std::isnan(number)) {
    whole = 0;
  } else if (number >= 9223372036854775808.0) {
    whole = std::numeric_limits<std::int64_t>::max();
  } else if (number < -9223372036854775808.0) {
    whole = std::numeric_limits<std::int64_t>::min();
  } else {
    whole = static_cast<std::int64_t>(number);
  }
  if (whole == 60) return 60;
  if (whole == 90) return 90;
  return 30;
}

std::optional<std::string> OptionalText::from(const Value& v) {
  if (v.is_string()) return v.get<std::string>();
  return std::nullopt;
}

void OptionalText::write(json::Writer& w, const std::optional<std::string>& v) {
  if (v) {
    w.string(*v);
  } else {
    w.null();
  }
}

Value OptionalText::to_value(const std::optional<std::string>& v) {
  return v ? Value(*v) : Value();
}

std::vector<std::string> TextList::from(const Value& v) {
  std::vector<std::string> out;
  if (!v.is_array()) return out;
  out.reserve(v.size());
  for (const auto& element : v) {
    if (!element.is_string()) return {};
    out.push_back(element.get<std::string>());
  }
  return out;
}

void TextList::write(json::Writer& w, const std::vector<std::string>& v) {
  w.begin_array();
  for (const auto& text : v)
    w.string(text);
  w.end_array();
}

Value TextList::to_value(const std::vector<std::string>& v) {
  return Value(v);
}

std::set<std::string> TextSet::from(const Value& v) {
  const auto list = TextList::from(v);
  return {list.begin(), list.end()};
}

void TextSet::write(json::Writer& w, const std::set<std::string>& v) {
  w.begin_array();
  for (const auto& text : v)
    w.string(text);
  w.end_array();
}

Value TextSet::to_value(const std::set<std::string>& v) {
  Value out = Value::array();
  for (const auto& text : v)
    out.push_back(text);
  return out;
}

TextMap LenientTextMap::from(const Value& v) {
  TextMap out;
  Value copy = v;
  json::ValueReader reader;
  if (!TextMapCodec::read(reader, copy, out)) return {};
  return out;
}

KeyBindings KeyBindingMap::from(const Value& v) {
  KeyBindings out;
  if (!v.is_object()) return out;
  for (const auto& [action, combination] : v.items()) {
    if (combination.is_null()) {
      out.insert_or_assign(action, std::nullopt);
    } else if (combination.is_string()) {
      out.insert_or_assign(action, combination.get<std::string>());
    } else {
      return {};
    }
  }
  return out;
}

void KeyBindingMap::write(json::Writer& w, const KeyBindings& v) {
  w.begin_object();
  for (const auto& [action, combination] : v) {
    w.key(action);
    if (combination) {
      w.string(*combination);
    } else {
      w.null();
    }
  }
  w.end_object();
}

Value KeyBindingMap::to_value(const KeyBindings& v) {
  Value out = Value::object();
  auto& object = out.get_ref<json::Object&>();
  for (const auto& [action, combination] : v) {
    json::append_new_key(object, action, combination ? Value(*combination) : Value());
  }
  return out;
}

std::vector<Value> JsonValueList::from(const Value& v) {
  if (!v.is_array()) return {};
  return v.get<std::vector<Value>>();
}

void JsonValueList::write(json::Writer& w, const std::vector<Value>& v) {
  w.begin_array();
  for (const auto& element : v)
    w.value(element);
  w.end_array();
}

std::optional<Value> DiagnosticValue::from(const Value& v) {
  if (v.is_null()) return std::nullopt;
  return v;
}

void DiagnosticValue::write(json::Writer& w, const std::optional<Value>& v) {
  if (v) {
    w.value(*v);
  } else {
    w.null();
  }
}

NotificationLevels NotificationLevelMap::from(const Value& v) {
  NotificationLevels out;
  if (!v.is_object()) return out;
  for (const auto& [id, element] : v.items()) {
    Value copy = element;
    json::ValueReader reader;
    NotificationLevel level{};
    if (json::Codec<NotificationLevel>::read(reader, copy, level)) out.insert_or_assign(id, level);
  }
  return out;
}

void NotificationLevelMap::write(json::Writer& w, const NotificationLevels& v) {
  w.begin_object();
  for (const auto& [id, level] : v) {
    w.key(id);
    w.string(json::word_text(level));
  }
  w.end_object();
}

Value NotificationLevelMap::to_value(const NotificationLevels& v) {
  Value out = Value::object();
  auto& object = out.get_ref<json::Object&>();
  for (const auto& [id, level] : v) {
    json::append_new_key(object, id, std::string(json::word_text(level)));
  }
  return out;
}

}  // namespace tivak::core::lenient
