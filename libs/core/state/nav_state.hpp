#pragma once

// Where the user is.

#include <cstdint>
#include <optional>
#include <string>

namespace tivak::core {

enum class HomeSection : std::uint8_t { social, clips, lurking };
enum class ServerSection : std::uint8_t { channels, clips, lurking };

struct NavState {
  std::optional<std::string> active_server_id;
  std::optional<std::string> active_channel_id;
  HomeSection home_section = HomeSection::social;
  ServerSection server_section = ServerSection::channels;
  std::optional<std::string> clip_category;
  std::optional<std::string> active_dm_recipient;
  std::optional<std::string> pending_dm;

  friend bool operator==(const NavState&, const NavState&) = default;
};

}  // namespace tivak::core
