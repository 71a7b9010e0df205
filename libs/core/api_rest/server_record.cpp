#include "core/api_rest/server_record.hpp"

namespace tivak::core {

bool UnreadMark::read(base::json::TextReader& r, bool& out) {
  const int c = r.peek();
  if (c == 'n') {
    out = false;
    return r.read_literal("null");
  }
  if (c != '"') return r.invalid_type(expected);
  std::string_view text;
  std::string scratch;
  if (!r.read_string_view(text, scratch)) return false;
  out = text == mark;
  return true;
}

bool UnreadMark::read(base::json::ValueReader& r, Value& v, bool& out) {
  if (v.is_null()) {
    out = false;
    return true;
  }
  if (!v.is_string()) return r.invalid_type(v, expected);
  out = v.get_ref<const std::string&>() == mark;
  return true;
}

}  // namespace tivak::core
