#include "api/api/servers/layout.hpp"

#include <optional>
#include <utility>

namespace tivak::base::json {
namespace {

using api::LayoutNode;

enum class Tag : std::uint8_t { channel, section, unknown };

Tag tag_of(std::string_view word) {
  if (word == "channel") return Tag::channel;
  if (word == "section") return Tag::section;
  return Tag::unknown;
}

// Reads the kind's fields from what stood beside the tag: an object of the kept members, or
// an array of the kept elements.
bool read_body(ValueReader& r, Tag tag, Value& body, LayoutNode& out) {
  switch (tag) {
    case Tag::channel: {
      LayoutNode::Channel channel;
      if (!Codec<LayoutNode::Channel>::read(r, body, channel)) return false;
      out.node = std::move(channel);
      return true;
    }
    case Tag::section: {
      LayoutNode::Section section;
      if (!Codec<LayoutNode::Section>::read(r, body, section)) return false;
      out.node = std::move(section);
      return true;
    }
    case Tag::unknown:
      if (body.is_array() && !body.empty()) {
        return r.fail(invalid_length(body.size(), "fewer elements in array"));
      }
      out.node = LayoutNode::Unknown{};
      return true;
  }
  return false;
}

// Keys of the kind that a member given twice may not repeat.
bool is_field_of(Tag tag, std::string_view key) {
  switch (tag) {
    case Tag::channel:
      return key == "id";
    case Tag::section:
      return key == "id" || key == "name" || key == "children";
    case Tag::unknown:
      return false;
  }
  return false;
}

bool carry_failure(TextReader& r, ValueReader& inner) {
  return r.fail(inner.take_error().message);
}

bool read_object(TextReader& r, LayoutNode& out) {
  if (!r.enter()) return false;
  r.bump();
  std::optional<std::string> tag_word;
  std::vector<std::pair<std::string, Value>> kept;
  if (r.peek() == '}') {
    r.bump();
  } else {
    std::string scratch;
    bool more = true;
    while (more) {
      std::string_view key;
      if (!r.read_key(key, scratch)) return false;
      if (key == "type") {
        if (tag_word) return r.fail(duplicate_field("type"));
        if (!r.expect_colon() || !Codec<std::string>::read(r, tag_word.emplace())) return false;
      } else {
        std::string name(key);
        Value value;
        if (!r.expect_colon() || !r.read_value(value)) return false;
        kept.emplace_back(std::move(name), std::move(value));
      }
      if (!r.next_in_object(more)) return false;
    }
  }
  r.leave();
  if (!tag_word) return r.fail(missing_field("type"));
  const Tag tag = tag_of(*tag_word);
  Value body = Value::object();
  auto& members = body.get_ref<Object&>();
  for (auto& [key, value] : kept) {
    if (is_field_of(tag, key) && members.find(key) != members.end()) {
      return r.fail(duplicate_field(key));
    }
    put(body, key, std::move(value));
  }
  ValueReader inner;
  if (!read_body(inner, tag, body, out)) return carry_failure(r, inner);
  return true;
}

bool read_array(TextReader& r, LayoutNode& out) {
  Value elements;
  if (!r.read_value(elements)) return false;
  auto& array = elements.get_ref<Array&>();
  if (array.empty()) return r.fail(missing_field("type"));
  if (!array.front().is_string()) return r.fail(invalid_type(describe(array.front()), "a string"));
  const Tag tag = tag_of(array.front().get_ref<const std::string&>());
  array.erase(array.begin());
  ValueReader inner;
  if (!read_body(inner, tag, elements, out)) return carry_failure(r, inner);
  return true;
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
    auto& members = v.get_ref<Object&>();
    const auto found = members.find("type");
    if (found == members.end()) return r.fail(missing_field("type"));
    if (!found->second.is_string()) return r.invalid_type(found->second, "a string");
    const Tag tag = tag_of(found->second.get_ref<const std::string&>());
    return read_body(r, tag, v, out);
  }
  if (v.is_array()) {
    auto& array = v.get_ref<Array&>();
    if (array.empty()) return r.fail(missing_field("type"));
    if (!array.front().is_string()) return r.invalid_type(array.front(), "a string");
    const Tag tag = tag_of(array.front().get_ref<const std::string&>());
    array.erase(array.begin());
    return read_body(r, tag, v, out);
  }
  return r.invalid_type(v, expected);
}

Value Codec<LayoutNode>::to_value(const LayoutNode& v) {
  Value out = Value::object();
  auto& object = out.get_ref<Object&>();
  struct Fill {
    Object& object;
    void operator()(const LayoutNode::Channel& c) const {
      append_new_key(object, "type", "channel");
      append_new_key(object, "id", c.id);
    }
    void operator()(const LayoutNode::Section& s) const {
      append_new_key(object, "type", "section");
      append_new_key(object, "id", s.id);
      append_new_key(object, "name", s.name);
      append_new_key(object, "children",
                     Codec<std::vector<api::LayoutChild>>::to_value(s.children));
    }
    void operator()(const LayoutNode::Unknown&) const { append_new_key(object, "type", "unknown"); }
  };
  std::visit(Fill{object}, v.node);
  return out;
}

void Codec<LayoutNode>::write(Writer& w, const LayoutNode& v) {
  w.value(to_value(v));
}

}  // namespace tivak::base::json
