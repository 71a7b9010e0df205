#include "core/api_rest/presence_code.hpp"

#include <array>
#include <string>

namespace tivak::core {
namespace {

constexpr std::array<std::string_view, 6> kWords = {"online", "away", "offline",
                                                    "mobile", "dnd",  "invisible"};

}  // namespace

PresenceCode presence_from_word(std::string_view word) {
  for (std::size_t code = 0; code < kWords.size(); ++code) {
    if (kWords[code] == word) return static_cast<PresenceCode>(code);
  }
  return kPresenceOffline;
}

std::string_view presence_word(PresenceCode code) {
  return code < kWords.size() ? kWords[code] : kWords[kPresenceOffline];
}

bool PresenceCodeValue::read(base::json::TextReader& r, PresenceCode& out) {
  const int c = r.peek();
  if (c == 'n') {
    out = kPresenceOffline;
    return r.read_literal("null");
  }
  if (c != '"') return r.invalid_type(expected);
  std::string_view word;
  std::string scratch;
  if (!r.read_string_view(word, scratch)) return false;
  out = presence_from_word(word);
  return true;
}

bool PresenceCodeValue::read(base::json::ValueReader& r, Value& v, PresenceCode& out) {
  if (v.is_null()) {
    out = kPresenceOffline;
    return true;
  }
  if (!v.is_string()) return r.invalid_type(v, expected);
  out = presence_from_word(v.get_ref<const std::string&>());
  return true;
}

}  // namespace tivak::core
