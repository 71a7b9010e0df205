#pragma once

// The members of the servers the client has loaded: shared member records per server, the
// open list of the active server, and per server an index from user id to list position.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/api/members/member_page.hpp"
#include "core/api_rest/member_records.hpp"
#include "core/state/known_person.hpp"
#include "core/state/ordered_text_map.hpp"
#include "core/state/shared_record.hpp"
#include "core/state/text_sets.hpp"

namespace tivak::core {

using SharedMember = Shared<MemberRecord>;
using MemberList = std::vector<SharedMember>;
using UserIndex = TextHashMap<std::size_t>;  // user id -> position in the server's list

// How far a server's member list has been loaded (filled by the member page loader).
struct MemberPageState {
  std::vector<api::MemberGroupCount> groups;
  bool has_more = false;
  std::uint32_t loaded = 0;
  TextHashMap<std::optional<std::string>> group_of;  // user id -> the group listing them
};

struct ServerMembers {
  MemberList open;                          // the open member list of the active server
  std::optional<std::string> shown_server;  // the server whose members the line was last asked for
  TextHashMap<MemberList> cache;            // server id -> its members, in list order
  TextHashMap<UserIndex> user_index;        // trusted only while its size equals the list's
  TextHashMap<MemberPageState> pages;
  TextHashMap<TextHashSet> asked_ids;  // server id -> members already asked for by id

  // The user's record in the server's list, or none. The index is used when it is in step
  // with the list; a stale position falls back to a scan.
  SharedMember get(std::string_view server_id, std::string_view user_id) const;

  // `also_open` is set exactly when the server is the active one.
  void remove_member(std::string_view server_id, std::string_view user_id, bool also_open);
  void set_roles(std::string_view server_id, std::string_view user_id,
                 std::vector<std::string> role_ids, bool also_open);
  void remove_role(std::string_view server_id, std::string_view role_id, bool also_open);

  // Copies the person's profile texts into the user's records of the list (copy on write).
  static void apply_profile(MemberList& list, std::string_view user_id, const KnownPerson& person);
  // Each listed user's position; a later duplicate wins.
  static UserIndex build_index(const MemberList& list);
};

}  // namespace tivak::core
