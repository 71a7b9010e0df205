#pragma once

// Small questions the core's requests and the views ask of the client state again and again:
// whether an id names a known server or conversation, who else is in a conversation and what
// it is called, whether a member holds a permission or may act on another, and the order of
// member rows by name. None changes the state.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "api/api/roles/role.hpp"
#include "base/text/lower_case.hpp"
#include "core/api_rest/member_records.hpp"
#include "core/state/conversations.hpp"
#include "core/state/people.hpp"

namespace tivak::core {

struct State;

// A joined server's id, or a conversation's (the core opens either as a place).
bool knows_server(const State& state, std::string_view id);

// The other people of a conversation: a group's members without the user, or a pair's other
// user.
std::vector<std::string> dm_others(const Conversation& conversation,
                                   std::optional<std::string_view> own_user_id);

// What a conversation is called, in parts the views put into words.
struct DmNamed {
  std::string name;
  friend bool operator==(const DmNamed&, const DmNamed&) = default;
};
struct DmNoOneElse {
  friend bool operator==(const DmNoOneElse&, const DmNoOneElse&) = default;
};
struct DmUnknown {
  friend bool operator==(const DmUnknown&, const DmUnknown&) = default;
};
struct DmMembers {
  std::vector<std::optional<std::string>> names;  // the first three others; none when unknown
  std::size_t more = 0;                           // how many others beyond them
  friend bool operator==(const DmMembers&, const DmMembers&) = default;
};
using DmTitle = std::variant<DmNamed, DmNoOneElse, DmUnknown, DmMembers>;

DmTitle dm_title(const Conversation& conversation, std::optional<std::string_view> own_user_id,
                 const People& people);

// Whether the member holds one of the wanted bits in the server: the owner always; otherwise
// through the default roles and the member's own, an administrator role granting everything.
bool member_has(const MemberRecord* member, std::span<const api::Role> roles,
                std::string_view owner_id, std::uint32_t wanted);
// Whether the actor may use the wanted permission on the target: never on themselves or the
// owner; the owner on anyone else; others only on members ranked lower than themselves.
bool can_act_on(const MemberRecord* actor, const MemberRecord* target,
                std::span<const api::Role> roles, std::string_view owner_id, std::uint32_t wanted);

using base::lower_case;

// Orders member rows by their lower-cased display name, byte for byte; rows without a name
// come first, and equal names keep their order. `name_of` gives a row's optional name.
template <class Row, class NameOf>
void sort_by_name(std::vector<Row>& rows, NameOf name_of) {
  if (rows.size() < 2) return;
  struct Keyed {
    std::string key;
    std::size_t index;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::optional<std::string>& name = name_of(rows[i]);
    keyed.push_back({name ? lower_case(*name) : std::string(), i});
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::vector<Row> sorted;
  sorted.reserve(rows.size());
  for (const auto& k : keyed)
    sorted.push_back(std::move(rows[k.index]));
  rows = std::move(sorted);
}

}  // namespace tivak::core
