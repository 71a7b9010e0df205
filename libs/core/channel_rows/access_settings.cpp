#include "core/channel_rows/access_settings.hpp"

#include <algorithm>

namespace tivak::core {
namespace {

std::vector<std::string> without(const std::vector<std::string>& ids,
                                 const std::vector<std::string>& taken) {
  std::vector<std::string> kept;
  for (const auto& id : ids) {
    if (std::find(taken.begin(), taken.end(), id) == taken.end()) kept.push_back(id);
  }
  return kept;
}

}  // namespace

AccessSettings AccessSettings::from_choice(const std::optional<std::vector<std::string>>& first,
                                           const std::optional<std::vector<std::string>>& second,
                                           std::uint8_t choice) {
  const auto chosen = static_cast<std::uint8_t>(choice + 1);
  if (!first && !second) return {};
  if (!first) return {*second, {}, 0};
  if (!second) return {*first, {}, chosen};
  return {*second, without(*first, *second), chosen};
}

AccessSettings AccessSettings::normalise(std::uint8_t channel_type) const {
  if (access == kNone) return {};
  // A voice channel (type 1) has no read-only access: read becomes locked.
  if (channel_type == 1 && (access == 0 || access == 1)) return {roles, {}, 1};
  if (access == 0) return {roles, {}, 0};
  return {roles, without(readers, roles), access};
}

AccessSettings AccessSettings::sorted() const {
  AccessSettings copy = *this;
  std::stable_sort(copy.roles.begin(), copy.roles.end());
  std::stable_sort(copy.readers.begin(), copy.readers.end());
  return copy;
}

}  // namespace tivak::core
