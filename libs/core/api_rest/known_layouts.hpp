#pragma once

// Server layouts as the core keeps them from the bootstrap: only channel and section nodes.
// A node of a kind this client does not know is written as "unknown" by the answer form and
// refused here, so the whole conversion fails rather than keeping part of a layout.

#include "api/api/account/bootstrap.hpp"
#include "base/json.hpp"

namespace tivak::core {

struct KnownLayouts {
  using Value = base::json::Value;
  using Layouts = api::ServerLayouts;
  static bool read(base::json::TextReader& r, Layouts& out) {
    return base::json::Codec<Layouts>::read(r, out) && known(r, out);
  }
  static bool read(base::json::ValueReader& r, Value& v, Layouts& out) {
    return base::json::Codec<Layouts>::read(r, v, out) && known(r, out);
  }
  static void write(base::json::Writer& w, const Layouts& v) {
    base::json::Codec<Layouts>::write(w, v);
  }
  static Value to_value(const Layouts& v) { return base::json::Codec<Layouts>::to_value(v); }

 private:
  template <class Reader>
  static bool known(Reader& r, const Layouts& layouts) {
    for (const auto& [server, nodes] : layouts) {
      for (const auto& node : nodes) {
        if (std::holds_alternative<api::LayoutNode::Unknown>(node.node)) {
          return r.fail(base::json::unknown_variant("unknown", "`channel` or `section`"));
        }
      }
    }
    return true;
  }
};

}  // namespace tivak::core
