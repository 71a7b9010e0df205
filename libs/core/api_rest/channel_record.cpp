#include "core/api_rest/channel_record.hpp"

namespace tivak::core {

bool ChannelAccessWord::read(base::json::TextReader& r, Opt& out) {
  const int c = r.peek();
  if (c == 'n') {
    out.reset();
    return r.read_literal("null");
  }
  if (c != '"') return r.invalid_type(expected);
  std::string_view text;
  std::string scratch;
  if (!r.read_string_view(text, scratch)) return false;
  out = base::json::word_from<ChannelAccess>(text);
  return true;
}

bool ChannelAccessWord::read(base::json::ValueReader& r, Value& v, Opt& out) {
  if (v.is_null()) {
    out.reset();
    return true;
  }
  if (!v.is_string()) return r.invalid_type(v, expected);
  out = base::json::word_from<ChannelAccess>(v.get_ref<const std::string&>());
  return true;
}

}  // namespace tivak::core
