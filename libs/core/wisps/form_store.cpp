#include "core/wisps/form_store.hpp"

#include <utility>

namespace tivak::core {

std::vector<line::FormField> form_fields(const base::json::Value& form) {
  if (!form.is_object()) return {};
  const auto it = form.find("fields");
  if (it == form.end() || !it->is_array()) return {};
  auto fields = base::json::from_value<std::vector<line::FormField>>(*it);
  // A malformed field empties the whole list: its readers must not act on half a form.
  return fields ? std::move(*fields) : std::vector<line::FormField>{};
}

base::json::Result<line::FormValue> read_form_value(const base::json::Value& value) {
  return base::json::from_value<line::FormValue>(value);
}

std::optional<Answer> store_answer(FormValues& values, std::string name, Answer answer) {
  auto [it, inserted] = values.inputs.try_emplace(std::move(name), answer);
  if (inserted) return std::nullopt;
  return std::exchange(it->second, std::move(answer));
}

void open_form_sheet(FormStore& store, std::string channel_id, std::string form_id) {
  store.open = OpenForm{std::move(channel_id), std::move(form_id)};
}

bool forget_form(FormStore& store, std::string_view message_id) {
  bool changed = false;
  if (const auto it = store.drafts.find(message_id); it != store.drafts.end()) {
    store.drafts.erase(it);
    changed = true;
  }
  if (store.open && store.open->form_id == message_id) {
    store.open.reset();
    changed = true;
  }
  return changed;
}

}  // namespace tivak::core
