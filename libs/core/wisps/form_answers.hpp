#pragma once

// The rules that tie a user's answers to a wisp form's fields: the answer a field shows, the
// value it submits, the values object of the whole form, and the local wall-clock texts of
// time fields ("%Y-%m-%dT%H:%M") turned into instants (microseconds since 1970) and back.
// Times follow the machine's time zone at the moment of the call.

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "core/line/records/wisp/form.hpp"
#include "core/state/wisp_state.hpp"

namespace tivak::core {

// The stored answer, or, while the user has not touched the field, one made from its prefill.
Answer field_answer(const line::FormField& field, const FormValues& values);
// What the answer submits for the field; none when it submits nothing.
std::optional<base::json::Value> answer_value(const line::FormField& field, const Answer& answer);
// The values the form submits, by field name in the order names first appear.
base::json::Value values_object(std::span<const line::FormField> fields, const FormValues& values);

// A local wall-clock text read as the instant it names (seconds after the minute ignored);
// none for a text that does not read, a time the clocks skip, or one out of range. A time the
// clocks repeat gives the earlier instant.
std::optional<std::int64_t> parse_local_minute(std::string_view text);
// The local date and time as "%Y-%m-%dT%H:%M"; seconds are dropped, not rounded.
std::string local_minute_text(const std::tm& local);
// The local wall-clock text of an instant; empty when it has no calendar date.
std::string instant_text(std::int64_t micros);

}  // namespace tivak::core
