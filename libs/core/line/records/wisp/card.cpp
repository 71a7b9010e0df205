#include "core/line/records/wisp/card.hpp"

namespace tivak::core::line {

json::Value CardBlock::to_json() const {
  return json::to_value(*this);
}

json::Value Card::to_json() const {
  return json::to_value(*this);
}

json::Value write_blocks(const std::vector<CardBlock>& blocks) {
  return json::to_value(blocks);
}

}  // namespace tivak::core::line
