#pragma once

// Wisp forms as the client keeps them: the fields read back from a message's form JSON, form
// values read from JSON, and the form store's open sheet and drafts of answers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "core/line/records/wisp/form.hpp"
#include "core/line/records/wisp/form_value.hpp"
#include "core/state/wisp_state.hpp"

namespace tivak::core {

// The fields of a message's form JSON in their order. A value that is not an object, has no
// "fields" array, or holds one field that does not read gives no fields at all.
std::vector<line::FormField> form_fields(const base::json::Value& form);

// A text, a flag, a number or a list of texts, tried in that order; anything else fails with
// "data did not match any variant of untagged enum FormValue".
base::json::Result<line::FormValue> read_form_value(const base::json::Value& value);

// Puts the answer under the field name; answers the one it replaced.
std::optional<Answer> store_answer(FormValues& values, std::string name, Answer answer);

// Makes the form message the open sheet, replacing any other. The caller queues "wisps".
void open_form_sheet(FormStore& store, std::string channel_id, std::string form_id);
// Drops the message's draft and closes its sheet when open; true when either happened. The
// caller queues "wisps" on true.
bool forget_form(FormStore& store, std::string_view message_id);

}  // namespace tivak::core
