#pragma once

// A server's channel layout as the REST answers carry it: top-level nodes, each a channel or
// a section with children, told apart by the key "type". A node of any other type is kept
// as unknown; the client's own node refuses it.

#include <string>
#include <variant>
#include <vector>

#include "base/json.hpp"

namespace tivak::api {

struct LayoutChild {
  std::string type = "channel";  // the child's kind word, held unchanged
  std::string id;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<LayoutChild>("LayoutChild", defaulted("type", &LayoutChild::type),
                               required("id", &LayoutChild::id));
  }
  friend bool operator==(const LayoutChild&, const LayoutChild&) = default;
};

struct LayoutNode {
  struct Channel {
    std::string id;

    static constexpr auto json_record() {
      using namespace base::json;
      return record<Channel>("LayoutNode::Channel", required("id", &Channel::id));
    }
    friend bool operator==(const Channel&, const Channel&) = default;
  };
  struct Section {
    std::string id;
    std::string name;
    std::vector<LayoutChild> children;

    static constexpr auto json_record() {
      using namespace base::json;
      return record<Section>("LayoutNode::Section", required("id", &Section::id),
                             required("name", &Section::name),
                             defaulted("children", &Section::children));
    }
    friend bool operator==(const Section&, const Section&) = default;
  };
  struct Unknown {
    friend bool operator==(const Unknown&, const Unknown&) = default;
  };

  std::variant<Channel, Section, Unknown> node;

  friend bool operator==(const LayoutNode&, const LayoutNode&) = default;
};

// The answer of the layout calls.
struct Nodes {
  std::vector<LayoutNode> nodes;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Nodes>("Nodes", defaulted("nodes", &Nodes::nodes));
  }
  friend bool operator==(const Nodes&, const Nodes&) = default;
};

}  // namespace tivak::api

namespace tivak::base::json {

template <>
struct Codec<api::LayoutNode> {
  static constexpr std::string_view expected = "internally tagged enum LayoutNode";
  static bool read(TextReader& r, api::LayoutNode& out);
  static bool read(ValueReader& r, Value& v, api::LayoutNode& out);
  static void write(Writer& w, const api::LayoutNode& v);
  static Value to_value(const api::LayoutNode& v);
};

}  // namespace tivak::base::json
