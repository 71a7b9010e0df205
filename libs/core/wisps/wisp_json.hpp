#pragma once

// The JSON values the client keeps for wisp cards and aside forms. Messages hold their card
// and form in this form; patches and tally counts are applied to it, the views read it by
// member name and the headless session writes it out as it is. Members come in a fixed order
// and a member written only under a condition is left out, never written as null.

#include "base/json.hpp"
#include "core/line/records/wisp/card.hpp"
#include "core/line/records/wisp/form.hpp"

namespace tivak::core {

base::json::Value card_json(const line::Card& card);
base::json::Value block_json(const line::CardBlock& block);
base::json::Value cell_json(const line::CardCell& cell);
base::json::Value action_json(const line::CardAction& action);
base::json::Value media_json(const line::CardMedia& media);
base::json::Value form_json(const line::AsideForm& form);
// A whole number below 2^53 in magnitude as an integer (-0 as 0), any other finite number as
// a float, and NaN or an infinity as null.
base::json::Value json_number(double value);

}  // namespace tivak::core
