#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "core/settings/text_map.hpp"

namespace tivak::core {

// A user's category of direct-message conversations.
struct DmCategory {
  std::string id;
  std::string name;

  friend bool operator==(const DmCategory&, const DmCategory&) = default;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<DmCategory>("DmCategory", required("id", &DmCategory::id),
                              required("name", &DmCategory::name));
  }
};

// The list of collapsed categories. Read leniently: an array gives its strings in order, an
// object the names of its members set to true, anything else nothing. Written as an object
// whose members are the ids, each true.
struct CollapsedCategoriesCodec {
  using Value = base::json::Value;
  static std::vector<std::string> from(const Value& value);
  static bool read(base::json::TextReader& r, std::vector<std::string>& out);
  static bool read(base::json::ValueReader&, Value& v, std::vector<std::string>& out) {
    out = from(v);
    return true;
  }
  static void write(base::json::Writer& w, const std::vector<std::string>& ids);
  static Value to_value(const std::vector<std::string>& ids);
};

// The user's categories of direct conversations, kept beside the settings.
struct DmCategories {
  std::vector<DmCategory> categories;  // in display order
  TextMap assignments;                 // conversation id -> category id
  std::vector<std::string> collapsed;  // category ids shown collapsed

  static constexpr std::string_view kMe = "me";
  static constexpr std::string_view kAll = "all";

  // Puts the built-in categories in front when they are missing: "all", then "me" before it.
  // Existing categories are never moved, renamed or de-duplicated.
  void ensure_builtin();

  friend bool operator==(const DmCategories&, const DmCategories&) = default;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<DmCategories>(
        "DmCategories", required("categories", &DmCategories::categories),
        defaulted<TextMapCodec>("assignments", &DmCategories::assignments),
        defaulted<CollapsedCategoriesCodec>("collapsed", &DmCategories::collapsed));
  }
};

}  // namespace tivak::core
