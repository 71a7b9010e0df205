#pragma once

// Readers of single settings that never fail: a value of the wrong shape gives the setting's
// fallback, so one odd value costs only that setting. Each is a codec for the record layer;
// from text, the value is first read whole (a malformed text still fails).

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "core/settings/notification_level.hpp"
#include "core/settings/text_map.hpp"

namespace tivak::core::lenient {

using base::json::Value;

// The text road and the value road of a reader defined by `Self::from(const Value&)`.
template <class Self, class T>
struct ReadFromValue {
  static bool read(base::json::TextReader& r, T& out) {
    Value value;
    if (!r.read_value(value)) return false;
    out = Self::from(value);
    return true;
  }
  static bool read(base::json::ValueReader&, Value& v, T& out) {
    out = Self::from(v);
    return true;
  }
};

// Off unless JSON true or the string "true".
struct OffSwitch : ReadFromValue<OffSwitch, bool> {
  static bool from(const Value& v);
  static void write(base::json::Writer& w, bool v) { w.boolean(v); }
  static Value to_value(bool v) { return v; }
};

// On unless JSON false or the string "false".
struct OnSwitch : ReadFromValue<OnSwitch, bool> {
  static bool from(const Value& v);
  static void write(base::json::Writer& w, bool v) { w.boolean(v); }
  static Value to_value(bool v) { return v; }
};

// The zoom factor: a number as a 32-bit float clamped to 0.5..2.0; otherwise 1.0.
struct ZoomFactor : ReadFromValue<ZoomFactor, float> {
  static constexpr float kMin = 0.5f;
  static constexpr float kMax = 2.0f;
  static float from(const Value& v);
  static void write(base::json::Writer& w, float v) { w.f32(v); }
  static Value to_value(float v) { return base::json::Codec<float>::to_value(v); }
};

// A level number: a number that is finite as a 32-bit float; otherwise absent.
struct LevelNumber : ReadFromValue<LevelNumber, std::optional<float>> {
  static std::optional<float> from(const Value& v);
  static void write(base::json::Writer& w, const std::optional<float>& v);
  static Value to_value(const std::optional<float>& v);
};

// Any JSON number as a double; anything else 0.
double number_or_zero(const Value& v);

// The screen share bitrate: 5 when the number is exactly 5, else 8.
struct BitrateChoice : ReadFromValue<BitrateChoice, std::uint8_t> {
  static std::uint8_t from(const Value& v);
  static void write(base::json::Writer& w, std::uint8_t v) { w.u64(v); }
  static Value to_value(std::uint8_t v) { return v; }
};

// The clip length: 60 or 90 when the number truncates to it, else 30.
struct ClipLengthChoice : ReadFromValue<ClipLengthChoice, std::uint8_t> {
  static std::uint8_t from(const Value& v);
  static void write(base::json::Writer& w, std::uint8_t v) { w.u64(v); }
  static Value to_value(std::uint8_t v) { return v; }
};

// A string, the empty one included; anything else absent.
struct OptionalText : ReadFromValue<OptionalText, std::optional<std::string>> {
  static std::optional<std::string> from(const Value& v);
  static void write(base::json::Writer& w, const std::optional<std::string>& v);
  static Value to_value(const std::optional<std::string>& v);
};

// An array of strings in order; a non-array or any non-string element gives the empty list.
struct TextList : ReadFromValue<TextList, std::vector<std::string>> {
  static std::vector<std::string> from(const Value& v);
  static void write(base::json::Writer& w, const std::vector<std::string>& v);
  static Value to_value(const std::vector<std::string>& v);
};

// As the text list, into a set: repeated texts count once.
struct TextSet : ReadFromValue<TextSet, std::set<std::string>> {
  static std::set<std::string> from(const Value& v);
  static void write(base::json::Writer& w, const std::set<std::string>& v);
  static Value to_value(const std::set<std::string>& v);
};

// An object of strings; anything else, or any non-string value, gives the empty map.
struct LenientTextMap : ReadFromValue<LenientTextMap, TextMap> {
  static TextMap from(const Value& v);
  static void write(base::json::Writer& w, const TextMap& v) { TextMapCodec::write(w, v); }
  static Value to_value(const TextMap& v) { return TextMapCodec::to_value(v); }
};

// Key bindings: an object of strings and nulls (null: no combination); anything else empty.
using KeyBindings = std::map<std::string, std::optional<std::string>>;
struct KeyBindingMap : ReadFromValue<KeyBindingMap, KeyBindings> {
  static KeyBindings from(const Value& v);
  static void write(base::json::Writer& w, const KeyBindings& v);
  static Value to_value(const KeyBindings& v);
};

// An array whose elements are kept as they are; anything else the empty list.
struct JsonValueList : ReadFromValue<JsonValueList, std::vector<Value>> {
  static std::vector<Value> from(const Value& v);
  static void write(base::json::Writer& w, const std::vector<Value>& v);
  static Value to_value(const std::vector<Value>& v) { return Value(v); }
};

// Any value but null is kept as it is.
struct DiagnosticValue : ReadFromValue<DiagnosticValue, std::optional<Value>> {
  static std::optional<Value> from(const Value& v);
  static void write(base::json::Writer& w, const std::optional<Value>& v);
  static Value to_value(const std::optional<Value>& v) { return v.value_or(Value()); }
};

// Notification levels per id: entries whose value is no level are dropped; a non-object gives
// the empty map.
using NotificationLevels = std::map<std::string, NotificationLevel>;
struct NotificationLevelMap : ReadFromValue<NotificationLevelMap, NotificationLevels> {
  static NotificationLevels from(const Value& v);
  static void write(base::json::Writer& w, const NotificationLevels& v);
  static Value to_value(const NotificationLevels& v);
};

// A record read by its own strict rules; any failure gives the record's defaults.
template <class T>
struct OrDefault : ReadFromValue<OrDefault<T>, T> {
  static T from(const Value& v) {
    Value copy = v;
    return base::json::from_value<T>(std::move(copy)).value_or(T{});
  }
  static void write(base::json::Writer& w, const T& v) { base::json::Codec<T>::write(w, v); }
  static Value to_value(const T& v) { return base::json::Codec<T>::to_value(v); }
};

}  // namespace tivak::core::lenient
