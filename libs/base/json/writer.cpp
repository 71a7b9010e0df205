#include "base/json/writer.hpp"

#include <array>

#include "base/json/number_format.hpp"

namespace tivak::base::json {
namespace {

constexpr std::array<bool, 256> kNeedsEscape = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = true;
  table['"'] = true;
  table['\\'] = true;
  return table;
}();

}  // namespace

void append_escaped(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out.push_back('"');
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!kNeedsEscape[c]) continue;
    out.append(text.substr(run, i - run));
    run = i + 1;
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default:
        out.append("\\u00");
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 0xf]);
    }
  }
  out.append(text.substr(run));
  out.push_back('"');
}

void Writer::newline_indent() {
  out_.push_back('\n');
  out_.append(levels_.size() * 2, ' ');
}

void Writer::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.first) out_.push_back(',');
  level.first = false;
  if (style_ == Style::pretty) newline_indent();
}

void Writer::key(std::string_view name) {
  Level& level = levels_.back();
  if (!level.first) out_.push_back(',');
  level.first = false;
  if (style_ == Style::pretty) newline_indent();
  append_escaped(out_, name);
  out_.append(style_ == Style::pretty ? ": " : ":");
  after_key_ = true;
}

void Writer::begin_object() {
  before_value();
  out_.push_back('{');
  levels_.push_back({});
}

void Writer::end_object() {
  const bool empty = levels_.back().first;
  levels_.pop_back();
  if (style_ == Style::pretty && !empty) newline_indent();
  out_.push_back('}');
}

void Writer::begin_array() {
  before_value();
  out_.push_back('[');
  levels_.push_back({});
}

void Writer::end_array() {
  const bool empty = levels_.back().first;
  levels_.pop_back();
  if (style_ == Style::pretty && !empty) newline_indent();
  out_.push_back(']');
}

void Writer::null() {
  before_value();
  out_.append("null");
}

void Writer::boolean(bool value) {
  before_value();
  out_.append(value ? "true" : "false");
}

void Writer::u64(std::uint64_t value) {
  before_value();
  append_u64(out_, value);
}

void Writer::i64(std::int64_t value) {
  before_value();
  append_i64(out_, value);
}

void Writer::f64(double value) {
  before_value();
  append_f64(out_, value);
}

void Writer::f32(float value) {
  before_value();
  append_f32(out_, value);
}

void Writer::string(std::string_view text) {
  before_value();
  append_escaped(out_, text);
}

void Writer::raw(std::string_view json_text) {
  before_value();
  out_.append(json_text);
}

void Writer::value(const Value& v) {
  switch (v.type()) {
    case Value::value_t::null:
    case Value::value_t::discarded:
    case Value::value_t::binary: null(); return;
    case Value::value_t::boolean: boolean(v.get<bool>()); return;
    case Value::value_t::number_unsigned: u64(v.get<std::uint64_t>()); return;
    case Value::value_t::number_integer: i64(v.get<std::int64_t>()); return;
    case Value::value_t::number_float: f64(v.get<double>()); return;
    case Value::value_t::string: string(v.get_ref<const std::string&>()); return;
    case Value::value_t::array:
      begin_array();
      for (const auto& element : v) value(element);
      end_array();
      return;
    case Value::value_t::object:
      begin_object();
      for (const auto& [k, element] : v.items()) {
        key(k);
        value(element);
      }
      end_object();
      return;
  }
}

std::string dump(const Value& value) {
  std::string out;
  out.reserve(128);
  Writer(out).value(value);
  return out;
}

std::string dump_pretty(const Value& value) {
  std::string out;
  Writer(out, Writer::Style::pretty).value(value);
  return out;
}

}  // namespace tivak::base::json
