#pragma once

// The person cards the demo data set shows: a demo person's id and name with the address of
// the person's picture.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tivak::core::demo {

struct PersonCard {
  std::string user_id;
  std::string name;
  std::optional<std::string> avatar_url;
  std::uint32_t number = 0;  // always 0 for demo people

  friend bool operator==(const PersonCard&, const PersonCard&) = default;
};

// An id that is none of the demo people's takes the data set's default person's picture.
PersonCard person_card(std::string_view user_id, std::string_view name);

}  // namespace tivak::core::demo
