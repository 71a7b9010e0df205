#pragma once

// One page of a server's member list, with the group sizes and the user's own membership.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/api/members/member.hpp"
#include "base/json.hpp"

namespace tivak::api {

struct MemberGroupCount {
  std::string id;
  std::uint32_t count = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<MemberGroupCount>("MemberGroupCount", defaulted("id", &MemberGroupCount::id),
                                    defaulted("count", &MemberGroupCount::count));
  }
  friend bool operator==(const MemberGroupCount&, const MemberGroupCount&) = default;
};

struct MemberPage {
  std::vector<Member> members;
  std::vector<MemberGroupCount> groups;
  std::optional<Member> me;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<MemberPage>("MemberPage", defaulted("members", &MemberPage::members),
                              defaulted("groups", &MemberPage::groups),
                              optional_defaulted("me", &MemberPage::me));
  }
  friend bool operator==(const MemberPage&, const MemberPage&) = default;
};

}  // namespace tivak::api
