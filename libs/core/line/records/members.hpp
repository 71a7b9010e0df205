#pragma once

// A server's members and roles.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "core/line/records/people.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

// One role of a server, as the line gives it (the REST API has a role record of its own).
struct Role {
  Uuid id;
  std::string name;
  std::optional<std::string> color;
  std::optional<std::uint32_t> permissions;
  bool admin = false;
  std::optional<std::uint32_t> position;
  bool is_default = false;
  bool hoisted = false;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Role>(
        "Role", required("id", &Role::id), required("name", &Role::name),
        optional_defaulted("color", &Role::color),
        optional_defaulted("permissions", &Role::permissions), defaulted("admin", &Role::admin),
        optional_defaulted("position", &Role::position), defaulted("default", &Role::is_default),
        defaulted("hoisted", &Role::hoisted));
  }
  friend bool operator==(const Role&, const Role&) = default;
};

// "member": a member joined or changed. Absent fields before `joined` stand as null in the
// array form.
struct Member {
  Uuid server;
  Uuid user;
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  std::optional<std::string> avatar_color;
  std::optional<std::string> banner;
  std::optional<std::string> banner_color;
  std::optional<std::string> status;
  std::optional<std::uint32_t> flags;
  std::optional<json::Open<RosterPresence>> presence;
  std::optional<std::string> activity;
  std::uint64_t joined = 0;  // microseconds since 1970
  std::vector<Uuid> role_ids;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Member>(
        "Member", required("server", &Member::server), required("user", &Member::user),
        optional_defaulted("name", &Member::name), optional_defaulted("avatar", &Member::avatar),
        optional_defaulted("avatarColor", &Member::avatar_color),
        optional_defaulted("banner", &Member::banner),
        optional_defaulted("bannerColor", &Member::banner_color),
        optional_defaulted("status", &Member::status), optional_defaulted("flags", &Member::flags),
        optional_defaulted("presence", &Member::presence),
        optional_defaulted("activity", &Member::activity), required("joined", &Member::joined),
        defaulted("roleIds", &Member::role_ids));
  }
  friend bool operator==(const Member&, const Member&) = default;
};

// "member.roles": the member's whole new role list; none given means no roles.
struct MemberRoles {
  Uuid server;
  Uuid user;
  std::vector<Uuid> role_ids;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<MemberRoles>("MemberRoles", required("server", &MemberRoles::server),
                               required("user", &MemberRoles::user),
                               defaulted("roleIds", &MemberRoles::role_ids));
  }
  friend bool operator==(const MemberRoles&, const MemberRoles&) = default;
};

// "member.gone"
struct MemberGone {
  Uuid server;
  Uuid user;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<MemberGone>("MemberGone", required("server", &MemberGone::server),
                              required("user", &MemberGone::user));
  }
  friend bool operator==(const MemberGone&, const MemberGone&) = default;
};

// "roles": the server's whole role list.
struct Roles {
  Uuid server;
  std::vector<Role> roles;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Roles>("Roles", required("server", &Roles::server),
                         required("roles", &Roles::roles));
  }
  friend bool operator==(const Roles&, const Roles&) = default;
};

}  // namespace tivak::core::line
