#include "core/api_rest/dm_records.hpp"

namespace tivak::core {

DmKind DmKindWord::from_word(std::string_view word) {
  if (word == "pair") return DmKind::pair;
  if (word == "self") return DmKind::self;
  return DmKind::group;
}

std::string_view DmKindWord::word(DmKind kind) {
  switch (kind) {
    case DmKind::pair:
      return "pair";
    case DmKind::self:
      return "self";
    case DmKind::group:
      return "group";
  }
  return "group";
}

bool DmKindWord::read(base::json::TextReader& r, DmKind& out) {
  const int c = r.peek();
  if (c == 'n') {
    out = DmKind::pair;
    return r.read_literal("null");
  }
  if (c != '"') return r.invalid_type(expected);
  std::string_view text;
  std::string scratch;
  if (!r.read_string_view(text, scratch)) return false;
  out = from_word(text);
  return true;
}

bool DmKindWord::read(base::json::ValueReader& r, Value& v, DmKind& out) {
  if (v.is_null()) {
    out = DmKind::pair;
    return true;
  }
  if (!v.is_string()) return r.invalid_type(v, expected);
  out = from_word(v.get_ref<const std::string&>());
  return true;
}

}  // namespace tivak::core
