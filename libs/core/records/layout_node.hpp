#pragma once

// A server's channel layout as the client keeps it: top-level nodes, each a channel or a
// section whose children are channels. A node is told by its key "type", which may stand
// anywhere among its keys (or first in the array form); only "channel" and "section" are
// nodes. Ids are plain texts as the service gives them. Written with "type" first.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/json.hpp"

namespace tivak::core {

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

enum class LayoutKind : std::uint8_t { channel, section };
constexpr auto json_words(LayoutKind) {
  return std::to_array<std::string_view>({"channel", "section"});
}

struct LayoutNode {
  struct Channel {
    std::string id;

    static constexpr auto json_record() {
      using namespace base::json;
      return record<Channel>("variant LayoutNode::Channel", required("id", &Channel::id));
    }
    friend bool operator==(const Channel&, const Channel&) = default;
  };
  struct Section {
    std::string id;
    std::string name;
    std::vector<LayoutChild> children;

    static constexpr auto json_record() {
      using namespace base::json;
      return record<Section>("variant LayoutNode::Section", required("id", &Section::id),
                             defaulted("name", &Section::name),
                             defaulted("children", &Section::children));
    }
    friend bool operator==(const Section&, const Section&) = default;
  };

  std::variant<Channel, Section> node;  // in the order of LayoutKind

  friend bool operator==(const LayoutNode&, const LayoutNode&) = default;
};

using LayoutNodes = std::vector<LayoutNode>;

}  // namespace tivak::core

namespace tivak::base::json {

// A node's fields are read once the whole node has been taken in, after its tag, from what
// stood beside the tag; both roads read that content the same way, so a node fails alike
// from text and from a parsed value (from text with the place where the node ended).
template <>
struct Codec<core::LayoutNode> {
  static constexpr std::string_view expected = "internally tagged enum LayoutNode";
  static bool read(TextReader& r, core::LayoutNode& out);
  static bool read(ValueReader& r, Value& v, core::LayoutNode& out);
  static void write(Writer& w, const core::LayoutNode& v);
  static Value to_value(const core::LayoutNode& v);
};

}  // namespace tivak::base::json
