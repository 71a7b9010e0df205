#include "core/records/layout_node.hpp"

#include <optional>
#include <type_traits>
#include <utility>

namespace tivak::base::json {
namespace {

using core::LayoutKind;
using core::LayoutNode;

// Reads the content kept beside the tag, an object or array text, as the tagged kind. It is
// read as a buffered copy: surplus elements fail "... elements in sequence", and failures
// are placed where the outer reader stands.
template <class Kind>
bool read_kind(std::string_view kept, LayoutNode& out, std::string& failure) {
  TextReader fields(kept, /*buffered=*/true);
  Kind kind{};
  if (!Codec<Kind>::read(fields, kind)) {
    failure = fields.take_error().message;
    return false;
  }
  out.node = std::move(kind);
  return true;
}

bool read_content(LayoutKind tag, std::string_view kept, LayoutNode& out, std::string& failure) {
  switch (tag) {
    case LayoutKind::channel:
      return read_kind<LayoutNode::Channel>(kept, out, failure);
    case LayoutKind::section:
      return read_kind<LayoutNode::Section>(kept, out, failure);
  }
  return false;
}

bool read_content(TextReader& r, LayoutKind tag, std::string_view kept, LayoutNode& out) {
  std::string failure;
  return read_content(tag, kept, out, failure) || r.fail(std::move(failure));
}

bool read_content(ValueReader& r, LayoutKind tag, const Value& kept, LayoutNode& out) {
  std::string failure;
  return read_content(tag, dump(kept), out, failure) || r.fail(std::move(failure));
}

bool read_object(TextReader& r, LayoutNode& out) {
  if (!r.enter()) return false;
  r.bump();
  std::optional<LayoutKind> tag;
  std::string kept = "{";
  bool first = true;
  if (r.peek() == '}') {
    r.bump();
  } else {
    std::string scratch;
    bool more = true;
    while (more) {
      r.peek();
      const std::size_t key_start = r.offset();
      std::string_view key;
      if (!r.read_key(key, scratch)) return false;
      if (key == "type") {
        if (tag) return r.fail(duplicate_field("type"));
        if (!r.expect_colon() || !Codec<LayoutKind>::read(r, tag.emplace())) return false;
      } else {
        // The key as written, escapes and all: the kind's reader reads it again.
        const std::string_view raw_key = r.text().substr(key_start, r.offset() - key_start);
        std::string_view value;
        if (!r.expect_colon() || !r.skip_counted(&value)) return false;
        if (!first) kept += ',';
        first = false;
        kept.append(raw_key).append(":").append(value);
      }
      if (!r.next_in_object(more)) return false;
    }
  }
  r.leave();
  kept += '}';
  if (!tag) return r.fail(missing_field("type"));
  return read_content(r, *tag, kept, out);
}

bool read_array(TextReader& r, LayoutNode& out) {
  if (!r.enter()) return false;
  r.bump();
  const int first = r.peek();
  if (first == ']') {
    r.bump();
    return r.fail(missing_field("type"));
  }
  if (first < 0) return r.fail(msg::eof_list);
  LayoutKind tag{};
  if (!Codec<LayoutKind>::read(r, tag)) return false;
  std::string kept = "[";
  std::size_t count = 0;
  bool more = false;
  if (!r.next_in_array(more)) return false;
  while (more) {
    std::string_view value;
    if (!r.skip_counted(&value)) return false;
    if (count++ > 0) kept += ',';
    kept.append(value);
    if (!r.next_in_array(more)) return false;
  }
  r.leave();
  kept += ']';
  return read_content(r, tag, kept, out);
}

}  // namespace

bool Codec<LayoutNode>::read(TextReader& r, LayoutNode& out) {
  const int c = r.peek();
  if (c == '{') return read_object(r, out);
  if (c == '[') return read_array(r, out);
  if (c < 0) return r.eof_value();
  return r.invalid_type(expected);
}

bool Codec<LayoutNode>::read(ValueReader& r, Value& v, LayoutNode& out) {
  if (v.is_object()) {
    std::optional<LayoutKind> tag;
    Value kept = Value::object();
    auto& kept_members = kept.get_ref<Object&>();
    for (auto& [key, value] : v.get_ref<Object&>()) {
      if (key == "type") {
        if (!Codec<LayoutKind>::read(r, value, tag.emplace())) return false;
      } else {
        append_new_key(kept_members, key, std::move(value));
      }
    }
    if (!tag) return r.fail(missing_field("type"));
    return read_content(r, *tag, kept, out);
  }
  if (v.is_array()) {
    auto& elements = v.get_ref<Array&>();
    if (elements.empty()) return r.fail(missing_field("type"));
    LayoutKind tag{};
    if (!Codec<LayoutKind>::read(r, elements.front(), tag)) return false;
    elements.erase(elements.begin());
    return read_content(r, tag, v, out);
  }
  return r.invalid_type(v, expected);
}

Value Codec<LayoutNode>::to_value(const LayoutNode& v) {
  Value out = Value::object();
  auto& object = out.get_ref<Object&>();
  const auto kind = static_cast<LayoutKind>(v.node.index());
  append_new_key(object, "type", std::string(word_text(kind)));
  std::visit(
      [&](const auto& node) {
        using Kind = std::decay_t<decltype(node)>;
        Value fields = Codec<Kind>::to_value(node);
        for (auto& [key, value] : fields.get_ref<Object&>()) {
          append_new_key(object, key, std::move(value));
        }
      },
      v.node);
  return out;
}

void Codec<LayoutNode>::write(Writer& w, const LayoutNode& v) {
  w.value(to_value(v));
}

}  // namespace tivak::base::json
