#pragma once

// Applying one page of a server's member list: shared member records in first-load order,
// the group each member is listed under, the people it teaches, and how far the list is
// loaded. Also the picture versions written into picture addresses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/api_rest/member_records.hpp"
#include "core/state/avatars.hpp"
#include "core/state/server_members.hpp"

namespace tivak::core {

struct State;

// The address to store for a user's picture: absent for an absent or empty address; with the
// user's picture version (when the user has one) in place of any query.
std::optional<std::string> apply_picture_version(const Avatars& versions, std::string_view user_id,
                                                 std::optional<std::string> address);

// Merges records into the server's list: a listed user's record is replaced in its place, a
// new one appended; with `is_active` the open list follows.
void merge_members(ServerMembers& members, std::string_view server, MemberList records,
                   bool is_active);

// Applies a page whose first member stands at `offset` of the server's whole list. With
// `use_stamps` its people are offered against live presence newer than `requested_at`.
void apply_member_page(State& state, std::string server, MemberPageRecord page,
                       std::uint32_t offset, bool use_stamps, std::int64_t requested_at);

}  // namespace tivak::core
