#pragma once

// A channel's access settings as the access editor handles them: the role lists and the
// access number (its value as the channel record keeps it, 255 for none). Values only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tivak::core {

struct AccessSettings {
  static constexpr std::uint8_t kNone = 255;

  std::vector<std::string> roles;
  std::vector<std::string> readers;
  std::uint8_t access = kNone;

  // What the editor's choice means: no list chosen is no setting; only the second list gives
  // roles with access 0; only the first gives roles with the chosen access (choice + 1); both
  // give the second as roles and the first, less those roles, as readers.
  static AccessSettings from_choice(const std::optional<std::vector<std::string>>& first,
                                    const std::optional<std::vector<std::string>>& second,
                                    std::uint8_t choice);

  // The settings a channel of the given type ends up with.
  AccessSettings normalise(std::uint8_t channel_type) const;

  // Both lists in ascending byte order, for comparing settings whose ids came in any order.
  AccessSettings sorted() const;

  // Equal as settings: the same access and the same ids, whatever their order.
  bool same_as(const AccessSettings& other) const { return sorted() == other.sorted(); }

  friend bool operator==(const AccessSettings&, const AccessSettings&) = default;
};

}  // namespace tivak::core
