#include "core/line/records/wisp/card_action.hpp"

namespace tivak::core::line {

json::Value write_choices(const std::vector<Choice>& choices) {
  return json::to_value(choices);
}

json::Value CardAction::to_json() const {
  return json::to_value(*this);
}

}  // namespace tivak::core::line
