#include "core/queries/person_card.hpp"

#include "core/demo/demo_constants.hpp"
#include "core/demo/people.hpp"
#include "core/wisps/avatar_url.hpp"

namespace tivak::core::demo {

PersonCard person_card(std::string_view user_id, std::string_view name) {
  const DemoPerson& person = demo::person(user_id);
  return PersonCard{std::string(user_id), std::string(name),
                    media::avatar_url(user_id, person.avatar, kMediaBase), 0};
}

}  // namespace tivak::core::demo
