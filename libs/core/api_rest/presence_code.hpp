#pragma once

// A person's presence as the client state keeps it: one byte, read from the presence word.

#include <cstdint>
#include <string_view>

#include "base/json.hpp"

namespace tivak::core {

using PresenceCode = std::uint8_t;

inline constexpr PresenceCode kPresenceOnline = 0;
inline constexpr PresenceCode kPresenceAway = 1;
inline constexpr PresenceCode kPresenceOffline = 2;
inline constexpr PresenceCode kPresenceMobile = 3;
inline constexpr PresenceCode kPresenceDnd = 4;
inline constexpr PresenceCode kPresenceInvisible = 5;

// Compared byte for byte: "online", "away", "mobile", "dnd", "invisible"; every other text,
// "offline" and the empty text included, is offline.
PresenceCode presence_from_word(std::string_view word);
std::string_view presence_word(PresenceCode code);

// A presence field of a core record: a string gives the code of its word, null gives
// offline, any other value is refused. Written back as the word.
struct PresenceCodeValue {
  using Value = base::json::Value;
  static constexpr std::string_view expected = "a string";
  static bool read(base::json::TextReader& r, PresenceCode& out);
  static bool read(base::json::ValueReader& r, Value& v, PresenceCode& out);
  static void write(base::json::Writer& w, PresenceCode code) { w.string(presence_word(code)); }
  static Value to_value(PresenceCode code) { return std::string(presence_word(code)); }
};

}  // namespace tivak::core
