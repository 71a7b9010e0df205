#include "core/wisps/wisp_json.hpp"

#include <cstdint>

namespace tivak::core {

// The record declarations already write members in this order and leave out what is absent,
// empty or false; these names are what the rest of the client calls.

base::json::Value card_json(const line::Card& card) {
  return card.to_json();
}

base::json::Value block_json(const line::CardBlock& block) {
  return block.to_json();
}

base::json::Value cell_json(const line::CardCell& cell) {
  return cell.to_json();
}

base::json::Value action_json(const line::CardAction& action) {
  return action.to_json();
}

base::json::Value media_json(const line::CardMedia& media) {
  return base::json::to_value(media);
}

base::json::Value form_json(const line::AsideForm& form) {
  return line::write_aside_form(form);
}

base::json::Value json_number(double value) {
  if (!base::json::IntegralF64::integral(value)) return base::json::Codec<double>::to_value(value);
  if (value >= 0) return static_cast<std::uint64_t>(value);
  return static_cast<std::int64_t>(value);
}

}  // namespace tivak::core
