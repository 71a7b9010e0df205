#pragma once

// A channel as the REST answers carry it: the kind is a number, `createdAt` a text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::api {

struct Channel {
  std::string id;
  std::string name;
  std::uint8_t type = 0;
  std::optional<std::string> server_id;
  std::string created_at;
  std::optional<std::string> access;
  std::optional<std::vector<std::string>> roles;
  std::optional<std::vector<std::string>> readers;
  std::optional<std::vector<std::string>> speakers;
  std::optional<bool> call;

  static constexpr auto json_record() {
    using namespace base::json;
    using C = Channel;
    return record<C>(
        "Channel", defaulted("id", &C::id), defaulted("name", &C::name),
        defaulted("type", &C::type), optional_defaulted("serverId", &C::server_id),
        defaulted("createdAt", &C::created_at), optional_defaulted("access", &C::access),
        optional_defaulted("roles", &C::roles), optional_defaulted("readers", &C::readers),
        optional_defaulted("speakers", &C::speakers), optional_defaulted("call", &C::call));
  }
  friend bool operator==(const Channel&, const Channel&) = default;
};

}  // namespace tivak::api
