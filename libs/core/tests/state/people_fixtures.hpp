#pragma once

// Small builders for person entries and the records they come from.

#include <string>

#include "core/state/known_person.hpp"

namespace tivak::core::testing {

inline KnownPerson person(std::string id, PresenceCode presence = kPresenceUnknown,
                          std::optional<std::string> nickname = std::nullopt) {
  auto p = KnownPerson::make(std::move(id), std::move(nickname), std::nullopt, std::nullopt,
                             std::nullopt, std::nullopt);
  p.presence = presence;
  return p;
}

inline UserActivity words(std::string text) {
  return {WordsActivity{std::move(text)}};
}

}  // namespace tivak::core::testing
