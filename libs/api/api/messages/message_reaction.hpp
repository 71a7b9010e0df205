#pragma once

// One reaction as the answer carries it: an emoji and who reacted with it.

#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct MessageReaction {
  std::string emoji;
  std::string user_id;
  std::optional<std::string> author_nickname;

  static constexpr auto json_record() {
    using namespace base::json;
    using M = MessageReaction;
    return record<M>("MessageReaction", defaulted("emoji", &M::emoji),
                     defaulted("userId", &M::user_id),
                     optional_defaulted("authorNickname", &M::author_nickname));
  }
  friend bool operator==(const MessageReaction&, const MessageReaction&) = default;
};

}  // namespace tivak::api
