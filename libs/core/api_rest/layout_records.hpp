#pragma once

// Carrying layouts between the REST answer form, which keeps nodes of kinds this client does
// not know, and the client's own nodes, which hold channels and sections only. A node of
// another kind is written as "unknown" by the answer form and refused here, so a layout is
// never kept in part.

#include <string>
#include <vector>

#include "api/api/servers/layout.hpp"
#include "base/json.hpp"
#include "core/api_rest/answer_shape.hpp"
#include "core/records/layout_node.hpp"

namespace tivak::core {

// Server id to that server's layout.
using ServerLayouts = base::json::OrderedMap<std::string, LayoutNodes>;

inline RestResult<LayoutNodes> to_core(const std::vector<api::LayoutNode>& nodes) {
  return reshape<LayoutNodes>(nodes);
}
inline RestResult<LayoutNodes> to_core(const api::Nodes& answer) {
  return to_core(answer.nodes);
}

// The way back, for the layout save's body.
inline RestResult<std::vector<api::LayoutNode>> to_answer_form(const LayoutNodes& nodes) {
  return reshape<std::vector<api::LayoutNode>>(nodes);
}

}  // namespace tivak::core
