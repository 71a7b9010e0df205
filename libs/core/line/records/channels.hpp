#pragma once

// Channels of a server: created, changed, deleted.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

// No kind is a text channel; a kind other than "voice" is kept as its text.
enum class ChannelKind : std::uint8_t { voice };
constexpr auto json_words(ChannelKind) {
  return std::to_array<std::string_view>({"voice"});
}

enum class ChannelAccess : std::uint8_t { read, locked, hidden };
constexpr auto json_words(ChannelAccess) {
  return std::to_array<std::string_view>({"read", "locked", "hidden"});
}

// "channel": created (`is_new`) or changed.
struct Channel {
  Uuid id;
  Uuid server;
  std::string name;
  std::optional<json::Open<ChannelKind>> type;
  bool is_new = false;
  std::optional<json::Open<ChannelAccess>> access;
  std::vector<Uuid> roles;    // may read and write under the rule
  std::vector<Uuid> readers;  // may read under the rule
  std::optional<std::vector<Uuid>> speakers;
  bool call = false;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Channel>(
        "Channel", required("id", &Channel::id), required("server", &Channel::server),
        required("name", &Channel::name), optional_defaulted("type", &Channel::type),
        defaulted("new", &Channel::is_new), optional_defaulted("access", &Channel::access),
        defaulted("roles", &Channel::roles), defaulted("readers", &Channel::readers),
        optional_defaulted("speakers", &Channel::speakers), defaulted("call", &Channel::call));
  }
  friend bool operator==(const Channel&, const Channel&) = default;
};

// "channel.gone"
struct ChannelGone {
  Uuid id;
  Uuid server;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<ChannelGone>("ChannelGone", required("id", &ChannelGone::id),
                               required("server", &ChannelGone::server));
  }
  friend bool operator==(const ChannelGone&, const ChannelGone&) = default;
};

}  // namespace tivak::core::line
