#pragma once

// The access given to one or more channels: the mode word and the roles that may write and
// read.

#include <string>
#include <vector>

namespace tivak::api {

struct ChannelAccessSetting {
  std::string access;  // "read", "locked", "hidden"...; always sent
  std::vector<std::string> roles;
  std::vector<std::string> readers;

  friend bool operator==(const ChannelAccessSetting&, const ChannelAccessSetting&) = default;
};

}  // namespace tivak::api
