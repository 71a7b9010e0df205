#pragma once

// The order of a server's channel list: top-level nodes, each a channel or a section whose
// children are channels. Nothing checks the tree as a whole.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

enum class LayoutNodeKind : std::uint8_t { channel, section };
constexpr auto json_words(LayoutNodeKind) {
  return std::to_array<std::string_view>({"channel", "section"});
}

// A section's child; its `type` text is held as given and checked against nothing.
struct LayoutChild {
  std::string type;
  Uuid id;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<LayoutChild>("LayoutChild", required("type", &LayoutChild::type),
                               required("id", &LayoutChild::id));
  }
  friend bool operator==(const LayoutChild&, const LayoutChild&) = default;
};

// A node of any kind carries all four fields.
struct LayoutNode {
  json::Open<LayoutNodeKind> type;
  Uuid id;
  std::optional<std::string> name;
  std::vector<LayoutChild> children;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<LayoutNode>("LayoutNode", required("type", &LayoutNode::type),
                              required("id", &LayoutNode::id),
                              optional_defaulted("name", &LayoutNode::name),
                              defaulted("children", &LayoutNode::children));
  }
  friend bool operator==(const LayoutNode&, const LayoutNode&) = default;
};

// "layout": a server's whole layout.
struct Layout {
  Uuid server;
  std::vector<LayoutNode> nodes;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Layout>("Layout", required("server", &Layout::server),
                          defaulted("nodes", &Layout::nodes));
  }
  friend bool operator==(const Layout&, const Layout&) = default;
};

}  // namespace tivak::core::line
