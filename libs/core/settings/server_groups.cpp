#include "core/settings/server_groups.hpp"

#include <algorithm>

namespace tivak::core {

namespace json = base::json;

std::string_view first_chars(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if ((byte & 0xC0) == 0x80) continue;  // inside a character
    if (seen == count) break;
    ++seen;
  }
  return text.substr(0, at);
}

ServerGroups ServerGroups::from_value(const json::Value& value) {
  ServerGroups out;
  if (!value.is_object()) return out;

  if (auto groups = value.find("groups"); groups != value.end() && groups->is_array()) {
    for (const auto& element : *groups) {
      if (!element.is_object()) continue;
      const auto id = element.find("id");
      if (id == element.end() || !id->is_string()) continue;
      const auto& id_text = id->get_ref<const std::string&>();
      if (id_text.empty()) continue;
      const bool known = std::any_of(out.groups.begin(), out.groups.end(),
                                     [&](const ServerGroup& g) { return g.id == id_text; });
      if (known) continue;  // the first group of an id wins

      ServerGroup group{id_text, "", GroupColor::rose};
      if (auto name = element.find("name"); name != element.end() && name->is_string()) {
        group.name = first_chars(name->get_ref<const std::string&>(), ServerGroup::kMaxNameChars);
      }
      if (auto color = element.find("color"); color != element.end() && color->is_string()) {
        group.color = json::word_from<GroupColor>(color->get_ref<const std::string&>())
                          .value_or(GroupColor::rose);
      }
      out.groups.push_back(std::move(group));
    }
  }

  if (auto assignments = value.find("assignments");
      assignments != value.end() && assignments->is_object()) {
    for (const auto& [server, group] : assignments->items()) {
      if (!group.is_string()) continue;
      const auto& group_id = group.get_ref<const std::string&>();
      const bool known = std::any_of(out.groups.begin(), out.groups.end(),
                                     [&](const ServerGroup& g) { return g.id == group_id; });
      if (known) out.assignments.insert_or_assign(server, group_id);
    }
  }
  return out;
}

}  // namespace tivak::core

namespace tivak::base::json {

void Codec<core::ServerGroups>::write(Writer& w, const core::ServerGroups& v) {
  w.begin_object();
  w.key("groups");
  w.begin_array();
  for (const auto& group : v.groups) {
    w.begin_object();
    w.key("id");
    w.string(group.id);
    w.key("name");
    w.string(group.name);
    w.key("color");
    w.string(word_text(group.color));
    w.end_object();
  }
  w.end_array();
  w.key("assignments");
  core::TextMapCodec::write(w, v.assignments);
  w.end_object();
}

Value Codec<core::ServerGroups>::to_value(const core::ServerGroups& v) {
  Value groups = Value::array();
  for (const auto& group : v.groups) {
    Value entry = Value::object();
    put(entry, "id", group.id);
    put(entry, "name", group.name);
    put(entry, "color", std::string(word_text(group.color)));
    groups.push_back(std::move(entry));
  }
  Value out = Value::object();
  put(out, "groups", std::move(groups));
  put(out, "assignments", core::TextMapCodec::to_value(v.assignments));
  return out;
}

}  // namespace tivak::base::json
