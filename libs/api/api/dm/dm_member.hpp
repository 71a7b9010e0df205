#pragma once

// One member of a DM conversation as the answer carries it.

#include <cstdint>
#include <optional>
#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct DmMemberDto {
  std::string user_id;
  std::optional<std::string> nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> avatar_color;
  std::optional<std::uint32_t> flags;
  std::string presence;  // the presence word as sent

  static constexpr auto json_record() {
    using namespace base::json;
    using M = DmMemberDto;
    return record<M>("DmMemberDto", defaulted("userId", &M::user_id),
                     optional_defaulted("nickname", &M::nickname),
                     optional_defaulted("avatarUrl", &M::avatar_url),
                     optional_defaulted("avatarColor", &M::avatar_color),
                     optional_defaulted("flags", &M::flags), defaulted("presence", &M::presence));
  }
  friend bool operator==(const DmMemberDto&, const DmMemberDto&) = default;
};

}  // namespace tivak::api
