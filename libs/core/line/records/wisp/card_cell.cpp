#include "core/line/records/wisp/card_cell.hpp"

namespace tivak::core::line {

json::Value CardCell::to_json() const {
  return json::to_value(*this);
}

}  // namespace tivak::core::line
