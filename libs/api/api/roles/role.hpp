#pragma once

// A server role as the role answers carry it, and the bodies the role calls send.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::api {

struct Role {
  std::string id;
  std::string server_id;
  std::string name;
  std::optional<std::string> color;
  std::uint32_t permissions = 0;
  bool administrator = false;
  std::int32_t position = 0;
  bool is_default = false;
  bool is_hoisted = false;
  std::optional<std::uint32_t> member_count;

  static constexpr auto json_record() {
    using namespace base::json;
    using R = Role;
    return record<R>("Role", defaulted("id", &R::id), defaulted("serverId", &R::server_id),
                     defaulted("name", &R::name), optional_defaulted("color", &R::color),
                     defaulted("permissions", &R::permissions),
                     defaulted("administrator", &R::administrator),
                     defaulted("position", &R::position), defaulted("isDefault", &R::is_default),
                     defaulted("isHoisted", &R::is_hoisted),
                     optional_defaulted("memberCount", &R::member_count));
  }
  friend bool operator==(const Role&, const Role&) = default;
};

// The body of creating or changing a role: always these five keys, a missing colour as null.
struct RoleFields {
  std::string name;
  std::optional<std::string> color;
  std::uint32_t permissions = 0;
  bool administrator = false;
  bool is_hoisted = false;

  static constexpr auto json_record() {
    using namespace base::json;
    using F = RoleFields;
    return record<F>("RoleFields", required("name", &F::name), optional("color", &F::color),
                     required("permissions", &F::permissions),
                     required("administrator", &F::administrator),
                     required("isHoisted", &F::is_hoisted));
  }
  friend bool operator==(const RoleFields&, const RoleFields&) = default;
};

// One entry of a new role order.
struct RolePosition {
  std::string id;
  std::int32_t position = 0;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<RolePosition>("RolePosition", required("id", &RolePosition::id),
                                required("position", &RolePosition::position));
  }
  friend bool operator==(const RolePosition&, const RolePosition&) = default;
};

// The body of reordering roles: {"ordering": [{"id", "position"}...]}.
struct RoleOrdering {
  std::vector<RolePosition> ordering;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<RoleOrdering>("RoleOrdering", required("ordering", &RoleOrdering::ordering));
  }
  friend bool operator==(const RoleOrdering&, const RoleOrdering&) = default;
};

}  // namespace tivak::api
