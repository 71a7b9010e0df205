#include "core/settings/settings.hpp"

namespace tivak::core {

base::json::Result<Settings> settings_from_value(base::json::Value value) {
  return base::json::from_value<Settings>(std::move(value));
}

}  // namespace tivak::core
