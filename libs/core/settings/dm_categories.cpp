#include "core/settings/dm_categories.hpp"

#include <algorithm>

namespace tivak::core {

namespace json = base::json;

std::vector<std::string> CollapsedCategoriesCodec::from(const Value& value) {
  std::vector<std::string> ids;
  if (value.is_array()) {
    for (const auto& element : value) {
      if (element.is_string()) ids.push_back(element.get<std::string>());
    }
  } else if (value.is_object()) {
    for (const auto& [key, element] : value.items()) {
      if (element.is_boolean() && element.get<bool>()) ids.push_back(key);
    }
  }
  return ids;
}

bool CollapsedCategoriesCodec::read(json::TextReader& r, std::vector<std::string>& out) {
  Value value;
  if (!r.read_value(value)) return false;
  out = from(value);
  return true;
}

void CollapsedCategoriesCodec::write(json::Writer& w, const std::vector<std::string>& ids) {
  w.begin_object();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto& id = ids[i];
    // An object holds each id once.
    if (std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i), id) !=
        ids.begin() + static_cast<std::ptrdiff_t>(i)) {
      continue;
    }
    w.key(id);
    w.boolean(true);
  }
  w.end_object();
}

json::Value CollapsedCategoriesCodec::to_value(const std::vector<std::string>& ids) {
  Value out = Value::object();
  for (const auto& id : ids)
    json::put(out, id, true);
  return out;
}

void DmCategories::ensure_builtin() {
  const auto has = [&](std::string_view id) {
    return std::any_of(categories.begin(), categories.end(),
                       [&](const DmCategory& c) { return c.id == id; });
  };
  if (!has(kAll)) categories.insert(categories.begin(), DmCategory{std::string(kAll), ""});
  if (!has(kMe)) categories.insert(categories.begin(), DmCategory{std::string(kMe), ""});
}

}  // namespace tivak::core
