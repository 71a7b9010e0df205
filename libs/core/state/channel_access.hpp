#pragma once

// A server's roles as the state keeps them, and how far the signed-in user may use a server
// channel.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/api/roles/role.hpp"
#include "core/api_rest/channel_record.hpp"
#include "core/state/access_level.hpp"
#include "core/state/servers_state.hpp"

namespace tivak::core {

struct State;

// The permission bit that lets a role manage every channel of its server.
inline constexpr std::uint32_t kManageChannels = 2;

// Stores the server's roles highest position first (equal positions keep their order),
// replacing the held list. Records nothing.
void set_roles(ServersState& servers, std::string server, std::vector<api::Role> roles);

// The server's stored roles; empty when none are stored.
std::span<const api::Role> roles_of(const ServersState& servers, std::string_view server);

// The roles step of making a server active: the member counts per role, the sorted roles, and
// "roles" recorded for the server.
void store_server_roles(State& state, std::string server, std::vector<api::Role> roles);

}  // namespace tivak::core
