#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "core/settings/text_map.hpp"

namespace tivak::core {

enum class GroupColor : std::uint8_t { rose, amber, lime, emerald, sky, indigo, violet, orange };
constexpr auto json_words(GroupColor) {
  return std::to_array<std::string_view>(
      {"rose", "amber", "lime", "emerald", "sky", "indigo", "violet", "orange"});
}

// A folder of servers in the server rail.
struct ServerGroup {
  std::string id;    // not empty; unique among the groups
  std::string name;  // at most 32 characters
  GroupColor color = GroupColor::rose;

  static constexpr std::size_t kMaxNameChars = 32;

  friend bool operator==(const ServerGroup&, const ServerGroup&) = default;
};

struct ServerGroups {
  std::vector<ServerGroup> groups;  // in display order
  TextMap assignments;              // server id -> group id

  friend bool operator==(const ServerGroups&, const ServerGroups&) = default;

  // Never fails: what does not fit is dropped (see server_groups.cpp).
  static ServerGroups from_value(const base::json::Value& value);
};

// The first `count` characters (Unicode scalar values) of UTF-8 text.
std::string_view first_chars(std::string_view text, std::size_t count);

}  // namespace tivak::core

namespace tivak::base::json {

template <>
struct Codec<core::ServerGroups> {
  static bool read(TextReader& r, core::ServerGroups& out) {
    Value value;
    if (!r.read_value(value)) return false;
    out = core::ServerGroups::from_value(value);
    return true;
  }
  static bool read(ValueReader&, Value& v, core::ServerGroups& out) {
    out = core::ServerGroups::from_value(v);
    return true;
  }
  static void write(Writer& w, const core::ServerGroups& v);
  static Value to_value(const core::ServerGroups& v);
};

}  // namespace tivak::base::json
