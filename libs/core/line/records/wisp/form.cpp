#include "core/line/records/wisp/form.hpp"

namespace tivak::core::line {

json::Value write_aside_form(const AsideForm& form) {
  return json::to_value(form);
}

}  // namespace tivak::core::line
