#pragma once

// The steps with which the demo assembly fills the fresh client state: what a signed-in
// client holds after its sign-in, its bootstrap and its first server loads, written straight
// into the state because no request or line event carries them in demo mode.

#include <cstdint>
#include <string_view>
#include <vector>

#include "api/api/roles/role.hpp"
#include "api/auth/auth_response.hpp"
#include "base/json.hpp"
#include "core/api_rest/bootstrap.hpp"
#include "core/api_rest/channel_record.hpp"
#include "core/api_rest/member_records.hpp"
#include "core/records/chat_message.hpp"
#include "core/state/state.hpp"

namespace tivak::core::demo::seed {

// The bootstrap answer's servers, channels map, layouts, unread counts, conversations,
// friends, requests, blocks, inbox, emoji and own status; the bootstrap is then loaded.
void load_bootstrap(State& state, const BootstrapData& bootstrap);
void set_server_channels(State& state, std::string_view server_id,
                         const std::vector<ChannelRecord>& channels);
// The roles sorted by position, and the member count of each.
void set_server_roles(State& state, std::string_view server_id, std::vector<api::Role> roles);
void set_server_members(State& state, std::string_view server_id, const MemberPageRecord& page);
// Server order, the "Late nights" group and the GIF favourites; earlier settings dropped.
void set_demo_settings(State& state, std::vector<base::json::Value> gif_favourites);
// Saturday Squad open at general, its members shown, the history loaded, the line up.
void open_general(State& state, const std::vector<ChannelRecord>& squad_channels);
// A moment of the live match: a running streak grows its moment, a new one starts a moment.
void record_live_moment(ClipsState& clips, std::string_view kind, std::uint32_t streak,
                        std::int64_t at_ms);
// The general channel's history as the state holds it, in the service's message form.
std::vector<ChatMessage> general_history(const State& state);

}  // namespace tivak::core::demo::seed
