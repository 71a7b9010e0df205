#pragma once

// Picture versions: a number written into a person's picture addresses so that a changed
// picture gets a new address. People without an entry use this run's stamp.

#include <cstdint>
#include <string_view>

#include "core/state/ordered_text_map.hpp"

namespace tivak::core {

struct Avatars {
  TextHashMap<std::int64_t> by_user;
  std::int64_t session = 0;  // wall-clock milliseconds when the state was made

  std::int64_t version(std::string_view user_id) const {
    const auto it = by_user.find(user_id);
    return it != by_user.end() ? it->second : session;
  }

  friend bool operator==(const Avatars&, const Avatars&) = default;
};

}  // namespace tivak::core
